#pragma once

#include "platform/core/component_stream.h"
#include "platform/core/record_view.h"

#include <QString>
#include <cstdint>
#include <string>
#include <vector>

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

// Appends the record of a control as it stands: texts, check marks, item
// indexes, visibility and enabled state, a grid's shape, column definitions
// and cells. Written value by value from the control, a grid's cells as they
// stand, with nothing of the record held besides its bytes.
void appendRecordOf(std::string &out, const QObject &control);

// The same record held whole, for comparing controls.
stream::Component recordOf(const QObject &control);

// The largest grid a record may give: beyond it a file is taken for damaged
// or hostile, since the grid it asks for costs many times the file's size in
// memory. A writer checks its own records against the same limits
// (checkRecord), so that it never writes what the reader refuses.
inline constexpr std::int64_t kMaxGridCount = 1000000; // rows, and columns
inline constexpr std::int64_t kMaxGridCells = 5000000; // rows x columns
// The cells of all grids of one file together. Each cell costs memory even
// when empty, so a file of a few kilobytes could otherwise ask for one full
// grid per record; the largest file the program makes has about 5.3 million.
inline constexpr std::int64_t kMaxFileCells = 6000000;

// What a record holds that only the file as a whole can judge.
struct RecordFacts {
    std::int64_t cells = 0; // a grid's rows x columns
    bool checked = false;   // the record checks its control
};

// One column's cells in a record, as the check found them: where the first
// stands in the Cells list, and the column.
struct CellRun {
    std::size_t at = 0;
    int col = 0;
    int row = 0; // the run's last row while checking
};

// A record that checkRecord found fit, with where a grid's columns stand in
// its cells when they come in the usual order (each column in one run, its
// rows rising), so that applying need not look for them again.
struct CheckedRecord {
    stream::RecordView view;
    bool cellsInColumns = true;
    std::vector<CellRun> columns;
    RecordFacts facts;
};

// Whether `record` can be applied to `control`: the same class and name,
// properties of the expected value kinds, a grid of a sane size (each count
// from 1 to kMaxGridCount, at most kMaxGridCells cells, cells inside it).
// Throws Error with a message in Italian saying what is wrong.
CheckedRecord checkRecord(const QObject &control, const stream::RecordView &record);

// What no record shows alone, for the records of one file (facts[k] found
// by checkRecord for controls[k]): the grids' cells together at most
// kMaxFileCells, and in each group of radio buttons (two or more of one
// parent) one checked, as the program always keeps one. Throws Error.
void checkRecordsTogether(const std::vector<QObject *> &controls,
                          const std::vector<RecordFacts> &facts);

// Gives `control` the record's values; a property the record leaves out takes
// its default (an empty text, unchecked, visible, enabled; a grid of 5 x 5
// without column definitions, emptied first). Properties the control does not
// keep (positions, fonts, tab order, options, references) are skipped. The
// control's handlers do not run. Call checkRecord first: given what it
// returned, a grid is filled from where the check found its columns; given
// the bare view, they are looked for again. The record's bytes must still
// be there.
void applyRecord(QObject &control, const CheckedRecord &record);
void applyRecord(QObject &control, const stream::RecordView &record);

// The same for a record held whole (fixtures built as values), through its
// bytes.
void checkRecord(const QObject &control, const stream::Component &record);
void applyRecord(QObject &control, const stream::Component &record);

} // namespace platform
