#pragma once

#include "design/ranges.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace platform {
class StringGrid;
}

// A field a run reads, with the values a footing can have. A text that is no
// number is left to the run, whose conversion error names it where it reads it.
struct GuardedField {
    QString label;  // as its window shows it
    QString window; // where the engineer finds it
    QString text;
    Range range;
    bool read = true; // false: this run does not read the field
};

// A column of a table that holds sizes, checked in the rows to compute.
struct GuardedColumn {
    QString label;
    QString window;
    const platform::StringGrid *grid;
    int col;
    Range range;
    bool emptyIsZero = true; // the run writes "0" into an empty cell first
};

// The message for the first value outside its range; empty when all fit.
QString outOfRange(const std::vector<GuardedField> &fields);
QString outOfRange(const std::vector<GuardedColumn> &columns, int firstRow, int lastRow);

// Rows named in a message: the first twenty, then how many more there are.
QString rowList(const QStringList &rows);
