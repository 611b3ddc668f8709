// Reading a window table for a report: a cell outside the table answers the
// empty text instead of ending the report.
#include "reports/report_values.h"

#include "fake_table.h"

#include <gtest/gtest.h>

namespace {

TEST(CellText, InsideTheTableOrEmpty)
{
    const reports::Table t = fakeTable({{"n.", "comb."}, {"1", "SLU"}, {"2", ""}});
    struct Row {
        int col, row;
        const char *expected;
    };
    const Row rows[] = {
        {1, 1, "SLU"}, {0, 0, "n."}, {0, 2, "2"}, {1, 2, ""}, // inside; an empty cell stays empty
        {1, 3, ""},    {0, -1, ""},  // rows beyond the last and before the first
        {2, 1, ""},    {-1, 1, ""},  // columns beyond the last and before the first
    };
    for (const Row &r : rows)
        EXPECT_EQ(reports::cellText(t, r.col, r.row), r.expected) << "col " << r.col << " row " << r.row;
}

TEST(CellText, AViewWithoutTableHasNoCells)
{
    EXPECT_EQ(reports::cellText(reports::Table{}, 0, 0), "");
    reports::Table noColumns = fakeTable({{"a"}});
    noColumns.colCount = nullptr;
    EXPECT_EQ(reports::cellText(noColumns, 0, 0), "");
}

} // namespace
