/*
 * Checks the fields and table columns a run will read against their allowed ranges and returns the
 * message for the first value found outside. Fields are checked in list order. Columns are checked
 * one after another, row by row, inside a window of rows. Long row lists are cut short for
 * messages.
 */
#include "main/unit1_ranges.h"

#include "main/unit_texts.h"
#include "platform/core/numbers.h"
#include "platform/stringgrid.h"

#include <algorithm>

namespace {

// The most rows a message names one by one.
constexpr int kRowsNamed = 20;

// What trimmed().isEmpty() tells, without a trimmed copy of every cell.
bool blank(const QString &text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.isSpace(); });
}

QString message(const QString &label, const QString &window, const Range &range)
{
    return QString::fromStdString(
        rangeMessage(label.toStdString(), window.toStdString(), range));
}

} // namespace

QString outOfRange(const std::vector<GuardedField> &fields)
{
    for (const GuardedField &f : fields) {
        double value = 0;
        // Only a field this run reads and whose text converts to a number is checked. Other text
        // is left to the run.
        if (f.read && platform::tryToDouble(texts::utf8(f.text), value) && !f.range.contains(value))
            return message(f.label, f.window, f.range);
    }
    return {};
}

QString outOfRange(const std::vector<GuardedColumn> &columns, int firstRow, int lastRow)
{
    for (const GuardedColumn &c : columns) {
        // Row 0 is never checked, and the window is clipped to the grid. On a 10-row grid, rows 0
        // to 50 check rows 1 to 9.
        const int last = std::min(lastRow, c.grid->rowCount() - 1);
        for (int r = std::max(firstRow, 1); r <= last; ++r) {
            const QString &text = c.grid->cellRef(c.col, r);
            double value = 0;
            // A blank cell is checked as 0 when emptyIsZero is set and skipped otherwise. A cell
            // with text that is not a number is skipped.
            if (blank(text) ? !c.emptyIsZero : !platform::tryToDouble(texts::utf8(text), value))
                continue;
            if (!c.range.contains(value))
                return message(QStringLiteral("%1 della riga %2").arg(c.label).arg(r), c.window,
                               c.range);
        }
    }
    return {};
}

QString rowList(const QStringList &rows)
{
    if (rows.size() <= kRowsNamed)
        return rows.join(QStringLiteral(", "));
    // With 25 rows, the first 20 are listed, followed by " e altre 5".
    return rows.mid(0, kRowsNamed).join(QStringLiteral(", ")) +
           QStringLiteral(" e altre %1").arg(rows.size() - kRowsNamed);
}
