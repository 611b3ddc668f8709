/*
 * Bounds checks on the function views of a table, so that a view with unset functions, or a cell
 * outside it, reads as the empty text.
 */
#include "reports/report_values.h"

#include "reports/key_table.h"

namespace reports {

namespace detail {

bool hasCell(const Table &table, int col, int row)
{
    if (!table.rowCount || !table.colCount || !table.cell)
        return false;
    return row >= 0 && col >= 0 && row < table.rowCount() && col < table.colCount();
}

} // namespace detail

std::string cellText(const Table &table, int col, int row)
{
    return detail::hasCell(table, col, row) ? table.cell(col, row) : std::string();
}

} // namespace reports
