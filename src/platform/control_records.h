#pragma once

#include "platform/core/component_stream.h"

#include <QString>

class QObject;

// Controls as records of the component stream, the way the platform's own
// streaming stores them: a record names the control's class and name and holds
// the published properties that differ from their defaults. Reading is in two
// steps so that a file is judged whole before any control changes: check every
// record, then apply them.
namespace platform {

// The stream's class name of a control ("TEdit", "TStringGrid", ...); empty
// for a control that has no record.
QString recordClassName(const QObject &control);

// The record of a control as it stands: texts, check marks, item indexes,
// visibility and enabled state, a grid's shape, column definitions and cells.
stream::Component recordOf(const QObject &control);

// Whether `record` can be applied to `control`: the same class and name,
// properties of the expected value kinds, a grid of a sane size (each count
// from 1 to 1,000,000, at most 5,000,000 cells, cells inside it). Throws
// Error with a message in Italian saying what is wrong.
void checkRecord(const QObject &control, const stream::Component &record);

// Gives `control` the record's values; a property the record leaves out takes
// its default (an empty text, unchecked, visible, enabled; a grid of 5 x 5
// without column definitions, emptied first). Properties the control does not
// keep (positions, fonts, tab order, options, references) are skipped. The
// control's handlers do not run. Call checkRecord first.
void applyRecord(QObject &control, const stream::Component &record);

} // namespace platform
