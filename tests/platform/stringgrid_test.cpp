/*
 * Tests drive a StringGrid through its own calls and, in a shown window, through simulated mouse
 * and key input, checking its shape, column definitions, sorting, selection, editing, painting and
 * event handlers. Grid coordinates are (col, row), with row 0 the title row and column 0 the fixed
 * column. The model behind model() leaves both out, so model index (row - 1, col - 1) is cell
 * (col, row): a grid with five rows reports four model rows. The helpers below build column
 * definitions, read or fill one body column, and paint the grid into an image. Tests that expect
 * the grid to report an error install a ScriptedUi and read what it collected under "error".
 */
#include "platform/stringgrid.h"

#include "platform/colour.h"
#include "platform/controls.h"
#include "platform/core/errors.h"
#include "platform/core/numbers.h"
#include "support/scripted_ui.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <set>

using namespace platform;

namespace {

// A grid shown in an active window, so that focus and clicks behave as for a user.
struct Window {
    // The top-level widget. It is declared before grid, so it exists when the constructor adds the
    // grid to its layout, and its destruction takes the grid with it.
    QWidget widget;
    // Created without a parent; addWidget in the constructor reparents it into widget, which then
    // owns and deletes it.
    StringGrid *grid = new StringGrid(QStringLiteral("StringGrid1"));
    explicit Window(int width = 700, int height = 400)
    {
        // Zero margins put the grid at the window's edge, so the window size is all grid.
        auto *layout = new QVBoxLayout(&widget);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(grid);
        widget.resize(width, height);
    }
    // Returns whether the window became active within QTest's wait. Tests ASSERT on it so that no
    // input is sent to a window that never got focus.
    bool show()
    {
        widget.show();
        // Both calls are made because key clicks go to the focus widget of the active window;
        // without activation, keys sent to the grid may never arrive.
        QApplication::setActiveWindow(&widget);
        widget.activateWindow();
        return QTest::qWaitForWindowActive(&widget);
    }
    // cellRect is in viewport coordinates, which is why every mouse event here targets
    // grid->viewport() rather than the grid itself.
    QPoint centre(int col, int row) const { return grid->cellRect(col, row).center(); }
    void click(int col, int row, Qt::KeyboardModifiers mods = {})
    {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, mods, centre(col, row));
    }
    // Press, release, double-click, release: the order a user's double-click arrives in.
    void doubleClick(int col, int row)
    {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, centre(col, row));
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, centre(col, row));
        QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, centre(col, row));
    }
    void clickTitle(int col)
    {
        QHeaderView *header = grid->horizontalHeader();
        // Header sections count body columns only, so grid column col is section col - 1; x is the
        // middle of that section in header viewport coordinates, e.g. column 3 is section 2.
        const int x = header->sectionViewportPosition(col - 1) + header->sectionSize(col - 1) / 2;
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
    }
};

// Each definition gets only its title. Width and the other fields keep their defaults, which the
// tests later see as a width of 64 pixels.
std::vector<GridColumn> titled(std::initializer_list<const char *> titles)
{
    std::vector<GridColumn> columns;
    for (const char *title : titles)
        columns.push_back({QString::fromUtf8(title)});
    return columns;
}

// Starts at row 1, so the title row is never included. With rowCount 4, it returns three texts,
// for rows 1 to 3.
QStringList column(const StringGrid &grid, int col)
{
    QStringList texts;
    for (int row = 1; row < grid.rowCount(); ++row)
        texts << grid.cell(col, row);
    return texts;
}

// Row count becomes size + 1 so that row 0 stays the title row: three texts give rowCount 4 and
// fill rows 1 to 3. Other columns keep their cells in surviving rows; rows past the new count are
// dropped.
void fillColumn(StringGrid &grid, int col, const QStringList &texts)
{
    grid.setRowCount(int(texts.size()) + 1);
    for (int i = 0; i < texts.size(); ++i)
        grid.setCell(col, i + 1, texts[i]);
}

// The image is filled black first, so any pixel the grid does not paint is distinguishable. It
// holds the whole grid widget, headers included, so callers map viewport points with
// viewport()->mapTo(&grid, ...) before reading pixels.
QImage rendered(StringGrid &grid)
{
    QImage image(grid.size(), QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    grid.render(&painter);
    return image;
}

// The numeric comparison a load table binds: unparsable texts count as 0.
void bindNumericCompare(StringGrid &grid, std::vector<SortOrder> *ordersSeen = nullptr)
{
    // grid is captured by reference, so the callback stays valid only while that grid lives; here
    // it is stored in the grid itself. The grid hands over two cells, and result must come out
    // negative, zero or positive.
    grid.OnCompareCells = [&grid, ordersSeen](QObject *, int aCol, int aRow, int bCol, int bRow,
                                              int &result) {
        double a = 0, b = 0;
        // An unparsable text becomes 0, so "abc" sorts between -2.5 and 9.
        if (!tryToDouble(grid.cell(aCol, aRow).toStdString(), a))
            a = 0;
        if (!tryToDouble(grid.cell(bCol, bRow).toStdString(), b))
            b = 0;
        // The three-way result, e.g. 9 against 10 gives -1, and 9 against 9 gives 0, which lets a
        // stable sort keep equal rows in their current order.
        result = a < b ? -1 : (a > b ? 1 : 0);
        // Records the order the grid reports at each comparison, so a test can check that
        // sortOrder is already updated before the first comparison is made.
        if (ordersSeen)
            ordersSeen->push_back(grid.sortOrder());
        // The callback does the reversing itself. The tests show that, without this negation, a
        // descending sort would come out ascending.
        if (grid.sortOrder() == SortOrder::Descending)
            result = -result;
    };
}

} // namespace

// The model tester checks each resize's model signals for consistency and aborts the test on the
// first violation.
TEST(StringGridShape, CountsGrowKeepingCellsAndShrinkDroppingThem)
{
    StringGrid grid;
    QAbstractItemModelTester tester(grid.model(),
                                    QAbstractItemModelTester::FailureReportingMode::Fatal);
    // A new grid has five columns and five rows, counting the fixed column and the title row.
    EXPECT_EQ(grid.colCount(), 5);
    EXPECT_EQ(grid.rowCount(), 5);
    for (int col = 0; col < 5; ++col)
        for (int row = 0; row < 5; ++row)
            grid.setCell(col, row, QStringLiteral("%1/%2").arg(col).arg(row));

    // Growing keeps every existing text; new cells, such as (5, 6) and (2, 5), read empty.
    grid.setRowCount(7);
    grid.setColCount(6);
    EXPECT_EQ(grid.cell(4, 4), "4/4");
    EXPECT_EQ(grid.cell(0, 4), "0/4");
    EXPECT_EQ(grid.cell(5, 6), "");
    EXPECT_EQ(grid.cell(2, 5), "");

    // Shrinking to 3 rows and 2 columns keeps cells with col < 2 and row < 3; reading past the new
    // bounds throws.
    grid.setRowCount(3);
    grid.setColCount(2);
    EXPECT_EQ(grid.cell(1, 2), "1/2");
    EXPECT_THROW(grid.cell(1, 3), GridError);
    EXPECT_THROW(grid.cell(2, 1), GridError);
    // Growing again brings empty cells, not the dropped texts.
    grid.setRowCount(5);
    grid.setColCount(5);
    EXPECT_EQ(grid.cell(1, 4), "");
    EXPECT_EQ(grid.cell(4, 1), "");
    // The model counts exclude the fixed column and row: 5 grid rows give 4 model rows.
    EXPECT_EQ(grid.model()->rowCount(), 4);
    EXPECT_EQ(grid.model()->columnCount(), 4);

    // Only the fixed row and column: no body cell, no current cell.
    grid.setRowCount(1);
    // With one row, the title row's cells survive, and the current row falls to 0, as no body row
    // is left.
    EXPECT_EQ(grid.cell(0, 0), "0/0");
    EXPECT_EQ(grid.currentRow(), 0);
    // Growing again brings the current cell back to the first body cell, (1, 1).
    grid.setRowCount(3);
    EXPECT_EQ(grid.currentCol(), 1);
    EXPECT_EQ(grid.currentRow(), 1);
}

TEST(StringGridShape, CountsBelowOneAreRefusedAndChangeNothing)
{
    // Each case gets a fresh grid, so one refusal cannot hide the next; rows chooses setRowCount
    // or setColCount.
    const struct {
        bool rows;
        int count;
    } cases[] = {{true, 0}, {true, -3}, {false, 0}, {false, -1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.count);
        StringGrid grid;
        grid.setCell(1, 1, QStringLiteral("kept"));
        // Refused before any change: counts stay at the default five and the written cell keeps
        // its text.
        EXPECT_THROW(c.rows ? grid.setRowCount(c.count) : grid.setColCount(c.count), GridError);
        EXPECT_EQ(grid.rowCount(), 5);
        EXPECT_EQ(grid.colCount(), 5);
        EXPECT_EQ(grid.cell(1, 1), "kept");
    }
}

TEST(StringGridShape, CellsOutsideTheGridThrowOnReadAndWrite)
{
    StringGrid grid;
    // With 12 rows and 5 columns, valid cells are col 0..4 and row 0..11; each case below has at
    // least one coordinate outside.
    grid.setRowCount(12);
    const struct {
        int col, row;
    } outside[] = {{5, 0}, {0, 12}, {-1, 3}, {2, -1}, {5, 12}, {100, 100}};
    for (const auto &c : outside) {
        SCOPED_TRACE(testing::Message() << c.col << "," << c.row);
        // The exact message is checked, e.g. {5, 0} must read "Grid index out of range: cell [col
        // 5, row 0]".
        const std::string message = QStringLiteral("Grid index out of range: cell [col %1, row %2]")
                                        .arg(c.col)
                                        .arg(c.row)
                                        .toStdString();
        try {
            (void)grid.cell(c.col, c.row);
            ADD_FAILURE() << "read did not throw";
        } catch (const GridError &e) {
            EXPECT_EQ(e.what(), message);
        }
        // cellRef and setCell refuse the same cells as cell.
        EXPECT_THROW((void)grid.cellRef(c.col, c.row), GridError);
        EXPECT_THROW(grid.setCell(c.col, c.row, QStringLiteral("x")), GridError);
    }
    // The last cell of each direction is inside.
    grid.setCell(4, 11, QStringLiteral("last"));
    EXPECT_EQ(grid.cell(4, 11), "last");
    EXPECT_EQ(grid.cellRef(4, 11), "last");
    EXPECT_EQ(grid.cellRef(0, 0), "");
}

TEST(StringGridShape, InsertRowShiftsRowsDownAndReportsTheIndex)
{
    StringGrid grid;
    grid.setRowCount(4);
    for (int row = 1; row < 4; ++row)
        grid.setCell(0, row, QString::number(row));
    // Each report records isColumn, the two indices passed, and the row count at the moment the
    // handler runs.
    std::vector<std::tuple<bool, int, int, int>> reports; // with the row count seen
    grid.OnColRowInserted = [&](QObject *sender, bool isColumn, int from, int to) {
        EXPECT_EQ(sender, &grid);
        reports.emplace_back(isColumn, from, to, grid.rowCount());
    };
    // Row 2 is pushed down, so the old rows 2 and 3 become rows 3 and 4, and the new row 2 is
    // empty.
    grid.insertRow(2);
    EXPECT_EQ(column(grid, 0), QStringList({"1", "", "2", "3"}));
    // Valid positions run from 1 to rowCount; inserting at rowCount (now 5) appends a row at the
    // end.
    grid.insertRow(5); // appends
    EXPECT_EQ(grid.rowCount(), 6);
    // Row 0 is the title row and cannot take an insertion; 7 is past the appending position of 6.
    EXPECT_THROW(grid.insertRow(0), GridError);
    EXPECT_THROW(grid.insertRow(7), GridError);
    // The handler saw rowCount 5 for the first insertion, so it runs after the row exists. From
    // and to are both the inserted row.
    EXPECT_EQ(reports,
              (std::vector<std::tuple<bool, int, int, int>>{{false, 2, 2, 5}, {false, 5, 5, 6}}));

    // copyRow(1, 2) copies row 1's texts onto row 2, so the empty inserted row 2 now reads "1".
    grid.copyRow(1, 2);
    EXPECT_EQ(grid.cell(0, 2), "1");
}

TEST(StringGridColumns, DefinitionsGiveTitlesAndWidthsAndFixTheCount)
{
    StringGrid grid;
    QAbstractItemModelTester tester(grid.model(),
                                    QAbstractItemModelTester::FailureReportingMode::Fatal);
    // Three definitions give four grid columns, with definition i shown in column i + 1.
    auto columns = titled({"relaz.", "comb.", "Fx[kN]"});
    columns[2].width = 91;
    grid.setColumns(columns);
    EXPECT_EQ(grid.colCount(), 4);
    EXPECT_EQ(grid.cell(1, 0), "relaz.");
    EXPECT_EQ(grid.cell(3, 0), "Fx[kN]");
    // Header section 1 is grid column 2, whose title is the second definition.
    EXPECT_EQ(grid.model()->headerData(1, Qt::Horizontal).toString(), "comb.");
    EXPECT_EQ(grid.colWidth(3), 91);
    // A definition without a width gets 64 pixels.
    EXPECT_EQ(grid.colWidth(1), 64);

    // The title is the row-0 cell, both ways.
    grid.setColumnTitle(1, QStringLiteral("nome"));
    // Definition index 1 is grid column 2.
    EXPECT_EQ(grid.cell(2, 0), "nome");
    grid.setCell(3, 0, QStringLiteral("Fx"));
    // Writing row 0 updates the definition too: column 3 is definition 2.
    EXPECT_EQ(grid.columns()[2].title, "Fx");

    grid.setCell(2, 1, QStringLiteral("c1"));
    // While definitions exist, the column count follows them. Only the current count is accepted,
    // and any other count throws the message checked below, leaving count, cells and titles as
    // they were.
    grid.setColCount(4); // the same count is no change
    for (int cols : {5, 3, 17}) {
        try {
            grid.setColCount(cols);
            ADD_FAILURE() << "setColCount(" << cols << ") accepted";
        } catch (const GridError &e) {
            EXPECT_STREQ(e.what(), "Use Columns property to add/remove columns");
        }
        EXPECT_EQ(grid.colCount(), 4);
        EXPECT_EQ(grid.cell(2, 1), "c1");
        EXPECT_EQ(grid.cell(3, 0), "Fx");
    }

    // addColumn appends a definition as a new last column, with its title and width.
    grid.addColumn({QStringLiteral("Fy[kN]"), 70});
    EXPECT_EQ(grid.colCount(), 5);
    EXPECT_EQ(grid.cell(4, 0), "Fy[kN]");
    EXPECT_EQ(grid.colWidth(4), 70);
    // deleteColumn takes a definition index, so 0 removes grid column 1.
    grid.deleteColumn(0); // "relaz." goes, the others move left with their cells
    EXPECT_EQ(grid.colCount(), 4);
    EXPECT_EQ(grid.cell(1, 0), "nome");
    EXPECT_EQ(grid.cell(1, 1), "c1");
    EXPECT_EQ(grid.columns().size(), 3u);
    // Three definitions are left, so index 3 is out of range.
    EXPECT_THROW(grid.deleteColumn(3), GridError);

    // Without definitions the count is free again; titles stay as cells.
    grid.clearColumns();
    EXPECT_EQ(grid.colCount(), 4);
    EXPECT_TRUE(grid.columns().empty());
    grid.setColCount(7);
    EXPECT_EQ(grid.colCount(), 7);
    EXPECT_EQ(grid.cell(1, 0), "nome");
}

// The columns from an index on go with their cells and the new ones come
// empty, as deleting and adding them one by one would leave them.
TEST(StringGridColumns, ReplacingTheColumnsFromAnIndex)
{
    // from is the number of definitions kept. For {2, three added}, columns a and b keep their
    // cells ("1.1", "2.1"), and P1 to P3 follow empty with width 55, giving six grid columns. from
    // 4 keeps all four and appends; from 0 replaces everything.
    const struct {
        int from;
        std::vector<const char *> added;
        std::vector<QString> titles;
    } cases[] = {
        {2, {"P1", "P2", "P3"}, {"a", "b", "P1", "P2", "P3"}},
        {2, {}, {"a", "b"}},
        {4, {"P1"}, {"a", "b", "c", "d", "P1"}},
        {0, {"x"}, {"x"}},
    };
    for (const auto &c : cases) {
        StringGrid grid;
        QAbstractItemModelTester tester(grid.model(),
                                        QAbstractItemModelTester::FailureReportingMode::Fatal);
        grid.setColumns(titled({"a", "b", "c", "d"}));
        grid.setRowCount(3);
        for (int col = 1; col <= 4; ++col)
            for (int row = 1; row <= 2; ++row)
                grid.setCell(col, row, QStringLiteral("%1.%2").arg(col).arg(row));
        // Every added definition gets width 55, so a replaced column can be told apart from the
        // default 64.
        std::vector<GridColumn> added;
        for (const char *title : c.added)
            added.push_back({QString::fromLatin1(title), 55});
        grid.replaceColumnsFrom(c.from, added);
        ASSERT_EQ(grid.colCount(), int(c.titles.size()) + 1) << c.from;
        for (std::size_t i = 0; i < c.titles.size(); ++i) {
            const int col = int(i) + 1;
            EXPECT_EQ(grid.columns()[i].title, c.titles[i]);
            EXPECT_EQ(grid.cell(col, 0), c.titles[i]);
            // Definition i sits in column i + 1, so column col is kept exactly when col <= from.
            const bool kept = col <= c.from;
            // A new column's cells are empty even where an old column stood at the same place, as
            // in case {2, ...}, column 3.
            EXPECT_EQ(grid.cell(col, 1), kept ? QStringLiteral("%1.1").arg(col) : QString()) << col;
            if (!kept) {
                EXPECT_EQ(grid.colWidth(col), 55);
            }
        }
    }
    // from may equal the definition count (appending, as in the case with 4), but not exceed it or
    // be negative.
    StringGrid grid;
    grid.setColumns(titled({"a"}));
    EXPECT_THROW(grid.replaceColumnsFrom(2, {}), GridError);
    EXPECT_THROW(grid.replaceColumnsFrom(-1, {}), GridError);
}

// The views hear the old columns go, with only the kept definitions left,
// then the new ones come, with all of them: as column by column.
TEST(StringGridColumns, ReplacingTellsTheViewsRemovalThenInsertion)
{
    // Each heard string gives the model column range reported, and the model column count and
    // definition count at that moment. For {2, 3}: four definitions are model columns 0..3;
    // removing 2..3 leaves 2 of each; inserting 2..4 gives 5.
    const struct {
        int from, added;
        std::vector<std::string> heard;
    } cases[] = {
        {2, 3, {"removed 2..3 of 2 with 2 defined", "inserted 2..4 of 5 with 5 defined"}},
        {1, 0, {"removed 1..3 of 1 with 1 defined"}},
        {4, 1, {"inserted 4..4 of 5 with 5 defined"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.from);
        StringGrid grid;
        grid.setColumns(titled({"a", "b", "c", "d"}));
        grid.setRowCount(3);
        // Cell (4, 2) belongs to definition "d", which every case except from 4 removes; no new
        // column may show "old".
        grid.setCell(4, 2, QStringLiteral("old"));
        std::vector<std::string> heard;
        const auto hear = [&](const char *what, int first, int last) {
            heard.push_back(QStringLiteral("%1 %2..%3 of %4 with %5 defined")
                                .arg(what)
                                .arg(first)
                                .arg(last)
                                .arg(grid.model()->columnCount())
                                .arg(grid.columns().size())
                                .toStdString());
        };
        QObject::connect(grid.model(), &QAbstractItemModel::columnsRemoved,
                         [&](const QModelIndex &, int first, int last) {
                             hear("removed", first, last);
                         });
        QObject::connect(grid.model(), &QAbstractItemModel::columnsInserted,
                         [&](const QModelIndex &, int first, int last) {
                             hear("inserted", first, last);
                         });
        // Default-constructed definitions: empty titles and default widths.
        grid.replaceColumnsFrom(c.from, std::vector<GridColumn>(std::size_t(c.added)));
        EXPECT_EQ(heard, c.heard);
        // Every column past the kept ones reads empty in row 2, including a column appended after
        // all four were kept.
        for (int col = c.from + 1; col < grid.colCount(); ++col)
            EXPECT_EQ(grid.cell(col, 2), "") << col;
    }
}

TEST(StringGridColumns, WidthsOfTheFixedAndTheOtherColumns)
{
    Window w;
    // Widths set before showing must survive the show.
    w.grid->setColWidth(0, 40);
    w.grid->setColWidth(2, 120);
    ASSERT_TRUE(w.show());
    EXPECT_EQ(w.grid->colWidth(0), 40);
    // The fixed column is drawn by the vertical header, so its width is that header's width.
    EXPECT_EQ(w.grid->verticalHeader()->width(), 40);
    EXPECT_EQ(w.grid->colWidth(2), 120);
    EXPECT_EQ(w.grid->cellRect(2, 1).width(), 120);
    // Column 5 does not exist in a five-column grid.
    EXPECT_THROW(w.grid->setColWidth(5, 10), GridError);
    // A column resized by the user keeps its width in the definition.
    w.grid->setColumns(titled({"a", "b"}));
    // Header section 1 is grid column 2, which is definition 1.
    w.grid->horizontalHeader()->resizeSection(1, 83);
    EXPECT_EQ(w.grid->columns()[1].width, 83);
}

// A file may give a grid hundreds of thousands of column definitions, each
// with its width: they are applied in one pass, not one section at a time,
// hidden or shown.
TEST(StringGridColumns, ManyDefinitionsWithWidthsAreAppliedInLinearTime)
{
    // Widths cycle through 20..69 (20 + i % 50), so a width applied to the wrong section shows up
    // in the checks below.
    constexpr int count = 200000;
    std::vector<GridColumn> columns(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        columns[std::size_t(i)] = {QStringLiteral("c%1").arg(i), 20 + i % 50};
    // The grid is built fresh for each run, once before it is shown and once after, since a shown
    // header lays out its sections.
    for (const bool shown : {false, true}) {
        SCOPED_TRACE(shown ? "shown" : "hidden");
        Window w;
        if (shown) {
            ASSERT_TRUE(w.show());
        }
        QElapsedTimer timer;
        timer.start();
        w.grid->setColumns(columns);
        const qint64 ms = timer.elapsed();
        // A three-second bound that a per-section pass over 200000 definitions would exceed.
        EXPECT_LT(ms, 3000) << "setColumns of " << count << " definitions";
        ASSERT_EQ(w.grid->colCount(), count + 1);
        // Column col holds definition col - 1: column 51 is definition 50, width 20 + 50 % 50 =
        // 20; the last column is definition 199999.
        for (int col : {1, 2, 51, count / 2, count}) {
            EXPECT_EQ(w.grid->colWidth(col), 20 + (col - 1) % 50) << col;
            EXPECT_EQ(w.grid->cell(col, 0), QStringLiteral("c%1").arg(col - 1)) << col;
            EXPECT_EQ(w.grid->model()->headerData(col - 1, Qt::Horizontal).toString(),
                      QStringLiteral("c%1").arg(col - 1));
        }
        // The start of the last section must equal the sum of every earlier width, which checks
        // that every section received its own width, not only the sampled ones.
        EXPECT_EQ(w.grid->horizontalHeader()->sectionPosition(count - 1),
                  [&] {
                      int x = 0;
                      for (int i = 0; i < count - 1; ++i)
                          x += 20 + i % 50;
                      return x;
                  }());
        // Replaced again by fewer, the widths follow.
        w.grid->setColumns(titled({"a", "b"}));
        EXPECT_EQ(w.grid->colWidth(1), 64);
        EXPECT_EQ(w.grid->colWidth(2), 64);
    }
}

TEST(StringGridColumns, CheckBoxColumnShowsAndTogglesTheValues)
{
    Window w;
    StringGrid &grid = *w.grid;
    auto columns = titled({"relaz.", "comb."});
    // Only the first definition, grid column 1, is a check-box column.
    columns[0].checkBox = true;
    grid.setColumns(columns);
    grid.setRowCount(4);
    grid.setEditingEnabled(true);
    grid.setCell(1, 1, QStringLiteral("1"));
    grid.setCell(1, 2, QStringLiteral("0"));
    // Only "1" reads as checked; "0" and any other text, such as this one, read as unchecked.
    grid.setCell(1, 3, QStringLiteral("sì"));
    ASSERT_TRUE(w.show());

    // Reads the check state of column 1 through the model, where it is model column 0 and model
    // row row - 1.
    const auto state = [&](int row) {
        return grid.model()->data(grid.model()->index(row - 1, 0), Qt::CheckStateRole).toInt();
    };
    EXPECT_EQ(state(1), Qt::Checked);
    EXPECT_EQ(state(2), Qt::Unchecked);
    EXPECT_EQ(state(3), Qt::Unchecked); // any other text
    // Model column 1 is grid column 2, not a check-box column, so it has no check state at all.
    EXPECT_FALSE(grid.model()->data(grid.model()->index(0, 1), Qt::CheckStateRole).isValid());

    // A click toggles between "1" and "0", writing the text into the cell: a checked "1" becomes
    // "0", and the other text becomes "1".
    w.click(1, 1);
    EXPECT_EQ(grid.cell(1, 1), "0");
    w.click(1, 3);
    EXPECT_EQ(grid.cell(1, 3), "1");
    // A click off the box itself, near the cell's edge, toggles too.
    const QRect r = grid.cellRect(1, 2);
    // (3, 3) from the cell's top-left corner is well away from the centre.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, r.topLeft() + QPoint(3, 3));
    EXPECT_EQ(grid.cell(1, 2), "1");
    // Space toggles the current cell.
    EXPECT_EQ(grid.currentRow(), 2);
    QTest::keyClick(&grid, Qt::Key_Space);
    EXPECT_EQ(grid.cell(1, 2), "0");
    // A click on another column writes nothing there.
    w.click(2, 1);
    EXPECT_EQ(grid.cell(2, 1), "");

    // With editing off, clicks still select but no longer write the cell.
    grid.setEditingEnabled(false);
    w.click(1, 1);
    EXPECT_EQ(grid.cell(1, 1), "0");
}

TEST(StringGridSort, NumericCallbackAscendingThenDescendingMovesWholeRows)
{
    StringGrid grid;
    QAbstractItemModelTester tester(grid.model(),
                                    QAbstractItemModelTester::FailureReportingMode::Fatal);
    grid.setColumns(titled({"relaz.", "comb.", "Fx[kN]"}));
    // Numeric values 10, 9, 0 ("abc"), -2.5 and 9: two equal values test stability and one
    // unparsable text tests the fallback to 0.
    const QStringList fx = {"10", "9", "abc", "-2.5", "9"};
    fillColumn(grid, 3, fx);
    // Column 0 carries the original row number and column 2 a tag, so the checks show that whole
    // rows move together.
    for (int row = 1; row <= 5; ++row) {
        grid.setCell(0, row, QString::number(row));
        grid.setCell(2, row, QStringLiteral("C%1").arg(row));
    }
    // The cells must read unchanged while the sort compares them.
    bool cellsSteady = true;
    std::vector<SortOrder> orders;
    bindNumericCompare(grid, &orders);
    auto numeric = grid.OnCompareCells;
    // Wraps the numeric compare to check, at every comparison, that column 3 still reads as it was
    // filled, meaning rows are reordered only once comparisons are done.
    grid.OnCompareCells = [&](QObject *s, int ac, int ar, int bc, int br, int &result) {
        cellsSteady = cellsSteady && column(grid, 3) == fx;
        numeric(s, ac, ar, bc, br, result);
    };

    // The first title click on a column sorts ascending. Rows 4 (-2.5), 3 (0), 2 and 5 (both 9),
    // then 1 (10).
    grid.titleClick(3);
    EXPECT_EQ(grid.sortOrder(), SortOrder::Ascending);
    EXPECT_EQ(column(grid, 3), QStringList({"-2.5", "abc", "9", "9", "10"}));
    EXPECT_EQ(column(grid, 0), QStringList({"4", "3", "2", "5", "1"})); // equal "9"s keep order
    EXPECT_EQ(column(grid, 2), QStringList({"C4", "C3", "C2", "C5", "C1"}));
    EXPECT_TRUE(cellsSteady);
    ASSERT_FALSE(orders.empty());
    // Every comparison saw Ascending, so sortOrder was set before the sort compared anything.
    EXPECT_EQ(std::set<SortOrder>(orders.begin(), orders.end()), std::set{SortOrder::Ascending});

    orders.clear();
    // Drops the wrapper, which checked the original order and would fail now that rows have moved.
    grid.OnCompareCells = numeric;
    // A second click on the same column descends. Starting from 4,3,2,5,1 and negating the
    // comparison gives 1 (10), then 2 and 5 (9), in their current order, then 3 and 4.
    grid.titleClick(3);
    EXPECT_EQ(grid.sortOrder(), SortOrder::Descending);
    EXPECT_EQ(std::set<SortOrder>(orders.begin(), orders.end()), std::set{SortOrder::Descending});
    EXPECT_EQ(column(grid, 3), QStringList({"10", "9", "9", "abc", "-2.5"}));
    EXPECT_EQ(column(grid, 0), QStringList({"1", "2", "5", "3", "4"}));
    EXPECT_EQ(grid.cell(3, 0), "Fx[kN]"); // titles never move

    // Another column starts ascending; a third click on it descends again.
    grid.titleClick(0);
    EXPECT_EQ(column(grid, 0), QStringList({"1", "2", "3", "4", "5"}));
    grid.titleClick(0);
    EXPECT_EQ(column(grid, 0), QStringList({"5", "4", "3", "2", "1"}));
    grid.titleClick(0);
    EXPECT_EQ(grid.sortOrder(), SortOrder::Ascending);
}

TEST(StringGridSort, WithoutCallbackTextsSortByteWise)
{
    StringGrid grid;
    // Eight texts, including an empty one, an upper-case letter, a repeated "a" (rows 2 and 6) and
    // a non-ASCII letter.
    const QStringList texts = {"b", "a", "B", "ab", "", "a", "é", "z"};
    fillColumn(grid, 2, texts);
    for (int row = 1; row <= texts.size(); ++row)
        grid.setCell(0, row, QString::number(row));
    grid.sortByColumn(2, SortOrder::Ascending);
    // Byte order: the empty text first, upper case before lower case, and "é" after "z", since its
    // UTF-8 bytes lie above every ASCII byte.
    EXPECT_EQ(column(grid, 2), QStringList({"", "B", "a", "a", "ab", "b", "z", "é"}));
    // Positions 3 and 4 hold the two "a"s, which come from rows 2 and 6 in that order.
    EXPECT_EQ(column(grid, 0).mid(2, 2), QStringList({"2", "6"})); // stable
    grid.sortByColumn(2, SortOrder::Descending);
    EXPECT_EQ(column(grid, 2), QStringList({"é", "z", "b", "ab", "a", "a", "B", ""}));
    // Text order, not numeric: "10" before "9".
    fillColumn(grid, 3, {"9", "10"});
    grid.sortByColumn(3, SortOrder::Ascending);
    EXPECT_EQ(column(grid, 3), QStringList({"10", "9"}));
}

TEST(StringGridSort, TitleClickSortsWithoutSelectingAndACompareErrorChangesNothing)
{
    ScriptedUi ui;
    ScriptedUi::Install install(ui);
    Window w;
    StringGrid &grid = *w.grid;
    fillColumn(grid, 3, {"3", "1", "2"});
    // GridRect lists left, top, right, bottom, so this selects column 1 and row 2 from column 1 to
    // 2, row 2; the title clicks must leave it alone.
    grid.setSelection({1, 2, 2, 2});
    ASSERT_TRUE(w.show());

    // Title-click sorting starts off, so this click leaves the column as filled.
    w.clickTitle(3); // sorting is off
    EXPECT_EQ(column(grid, 3), QStringList({"3", "1", "2"}));
    grid.setTitleClickSort(true);
    bindNumericCompare(grid);
    w.clickTitle(3);
    EXPECT_EQ(column(grid, 3), QStringList({"1", "2", "3"}));
    w.clickTitle(3);
    EXPECT_EQ(column(grid, 3), QStringList({"3", "2", "1"}));
    // Clicking a header would normally select that column in a table view; here the selection and
    // current column stay as set.
    EXPECT_EQ(grid.selection(), (GridRect{1, 2, 2, 2})); // the click selected no column
    EXPECT_EQ(grid.currentCol(), 1);

    // A compare that throws on its first call.
    grid.OnCompareCells = [](QObject *, int, int, int, int, int &) {
        throw ConversionError("\"x\" is an invalid float");
    };
    w.clickTitle(3);
    // The exception's message reaches the error report, and the column keeps its last order: a
    // failed sort changes no cell.
    EXPECT_EQ(ui.texts("error"), QStringList({"\"x\" is an invalid float"}));
    EXPECT_EQ(column(grid, 3), QStringList({"3", "2", "1"}));
}

TEST(StringGridSelection, OnSelectionReportsTheNewRangeOncePerChange)
{
    Window w;
    StringGrid &grid = *w.grid;
    grid.setRowCount(12);
    // Read from selection() inside the handler, so each entry shows the range as it stands after
    // the change.
    std::vector<std::pair<int, int>> ranges; // first and last row, as read in the handler
    grid.OnSelection = [&](QObject *sender, int, int) {
        EXPECT_EQ(sender, &grid);
        ranges.emplace_back(grid.selection().top, grid.selection().bottom);
    };
    ASSERT_TRUE(w.show());

    // A drag from row 3 to row 5.
    QTest::mousePress(grid.viewport(), Qt::LeftButton, {}, w.centre(2, 3));
    QTest::mouseMove(grid.viewport(), w.centre(2, 4));
    QTest::mouseMove(grid.viewport(), w.centre(2, 5));
    QTest::mouseRelease(grid.viewport(), Qt::LeftButton, {}, w.centre(2, 5));
    ASSERT_FALSE(ranges.empty());
    EXPECT_EQ(ranges.front(), std::make_pair(3, 3));
    EXPECT_EQ(ranges.back(), std::make_pair(3, 5));
    // Left 2, top 3, right 2, bottom 5: the drag stayed in column 2.
    EXPECT_EQ(grid.selection(), (GridRect{2, 3, 2, 5}));

    // One click, one report; the same cell again, none.
    ranges.clear();
    w.click(3, 7);
    EXPECT_EQ(ranges, (std::vector<std::pair<int, int>>{{7, 7}}));
    // Clicking the cell that is already current and selected changes nothing and reports nothing.
    w.click(3, 7);
    EXPECT_EQ(ranges.size(), 1u);

    // Shift+Down widens the range from the current cell.
    ranges.clear();
    // Shift+Down keeps the anchor at row 7 and extends to row 8.
    QTest::keyClick(&grid, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(ranges, (std::vector<std::pair<int, int>>{{7, 8}}));

    // From code, once each.
    ranges.clear();
    // setSelection reports rows 2 to 9; setCurrentCell then collapses the selection to row 10 and
    // reports again.
    grid.setSelection({1, 2, 4, 9});
    grid.setCurrentCell(2, 10);
    EXPECT_EQ(ranges, (std::vector<std::pair<int, int>>{{2, 9}, {10, 10}}));
    // Changes of shape report nothing.
    grid.setRowCount(5);
    EXPECT_EQ(ranges.size(), 2u);
    EXPECT_EQ(grid.currentRow(), 4);
    // Column 0 is fixed and cannot be current; a selection reaching row 9 is past the four body
    // rows left.
    EXPECT_THROW(grid.setCurrentCell(0, 1), GridError);
    EXPECT_THROW(grid.setSelection({1, 3, 2, 9}), GridError);
}

TEST(StringGridSelection, OnSelectCellMayRefuseTheMove)
{
    Window w;
    StringGrid &grid = *w.grid;
    // Refuses every move onto row 3, whatever the column or the way the move is made.
    grid.OnSelectCell = [](QObject *, int, int row, bool &canSelect) { canSelect = row != 3; };
    auto columns = titled({"relaz."});
    columns[0].checkBox = true;
    grid.setColumns(columns);
    grid.setEditingEnabled(true);
    ASSERT_TRUE(w.show());
    // Cases run in order on one grid; row is where the current cell must be after each, starting
    // from row 1.
    const struct {
        const char *how;
        std::function<void()> act;
        int row; // where the current cell ends
    } cases[] = {
        {"click row 2", [&] { w.click(1, 2); }, 2},
        {"Down to row 3", [&] { QTest::keyClick(&grid, Qt::Key_Down); }, 2},
        {"click row 3", [&] { w.click(1, 3); }, 2},
        {"from code to row 3", [&] { grid.setCurrentCell(1, 3); }, 2},
        {"click row 4", [&] { w.click(1, 4); }, 4},
    };
    for (const auto &c : cases) {
        c.act();
        EXPECT_EQ(grid.currentRow(), c.row) << c.how;
    }
    // The refused clicks toggled no box; the accepted ones did.
    EXPECT_EQ(column(grid, 1), QStringList({"", "1", "", "1"}));
}

TEST(StringGridEditing, ChosenWidgetAppearsOverTheCellOthersGetTheTextEditor)
{
    Window w;
    StringGrid &grid = *w.grid;
    // The window's hidden type chooser, as the main window owns it.
    ComboBox *chooser = new ComboBox(QStringLiteral("ComboBox1"), {"SLU", "SLV"}, QString(),
                                     &w.widget);
    // The chooser starts hidden and owned by the window, as it must end up again after each edit.
    chooser->hide();
    grid.setColCount(10);
    grid.setRowCount(4);
    grid.setCell(8, 2, QStringLiteral("SLV"));
    grid.setEditingEnabled(true);
    std::vector<std::pair<int, int>> asked;
    // Each entry records the cell the grid asked about. The chooser is offered only for column 8
    // body cells; leaving editor null elsewhere means the grid's own text editor is used.
    grid.OnSelectEditor = [&](QObject *, int col, int row, QWidget *&editor) {
        asked.emplace_back(col, row);
        if (col == 8 && row > 0) {
            // Reads the current cell, not col and row, so this relies on the current cell having
            // moved to the edited cell before the grid asks.
            chooser->setText(grid.cell(grid.currentCol(), grid.currentRow()));
            editor = chooser;
        }
    };
    ASSERT_TRUE(w.show());

    w.doubleClick(8, 2);
    // The click, then the double-click, ask only once.
    EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{8, 2}}));
    EXPECT_EQ(grid.customEditor(), chooser);
    EXPECT_TRUE(chooser->isVisible());
    // While borrowed, the chooser is moved into the viewport and placed exactly over the cell.
    EXPECT_EQ(chooser->parentWidget(), grid.viewport());
    EXPECT_EQ(chooser->geometry(), grid.cellRect(8, 2));
    EXPECT_EQ(chooser->text(), "SLV");
    EXPECT_TRUE(chooser->hasFocus() || chooser->isAncestorOf(QApplication::focusWidget()));
    // Any line edit in the viewport is either inside the chooser or hidden, so the grid's text
    // editor is not showing underneath.
    for (QLineEdit *line : grid.viewport()->findChildren<QLineEdit *>()) // no text editor under it
        EXPECT_TRUE(chooser->isAncestorOf(line) || !line->isVisible());

    // Another cell hides it and gives it back to its window.
    w.click(3, 1);
    EXPECT_FALSE(chooser->isVisible());
    // Ending the edit hands the chooser back to the window, not just hides it, and the grid
    // forgets it.
    EXPECT_EQ(chooser->parentWidget(), &w.widget);
    EXPECT_EQ(grid.customEditor(), nullptr);

    // F2 on column 8, then Escape; then a scroll.
    grid.setCurrentCell(8, 1);
    QTest::keyClick(&grid, Qt::Key_F2);
    ASSERT_TRUE(chooser->isVisible());
    EXPECT_EQ(chooser->geometry(), grid.cellRect(8, 1));
    // Escape goes to the focus widget, which is the chooser or a child of it while editing.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(chooser->isVisible());
    EXPECT_EQ(grid.currentRow(), 1);
    QTest::keyClick(&grid, Qt::Key_F2);
    ASSERT_TRUE(chooser->isVisible());
    // A 900-pixel column pushes the grid past the viewport's width, so the scroll bar has a range;
    // processEvents lets the scroll range update.
    grid.setColWidth(8, 900); // room to scroll
    QApplication::processEvents();
    ASSERT_GT(grid.horizontalScrollBar()->maximum(), 0);
    // Scrolling ends the edit, since the chooser would no longer sit over its cell.
    grid.horizontalScrollBar()->setValue(grid.horizontalScrollBar()->maximum());
    EXPECT_FALSE(chooser->isVisible());

    // Column 3: the grid's own text editor, whose text goes into the cell.
    asked.clear();
    grid.horizontalScrollBar()->setValue(0);
    grid.setCurrentCell(3, 2);
    QTest::keyClick(&grid, Qt::Key_F2);
    EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{3, 2}}));
    EXPECT_FALSE(chooser->isVisible());
    // The grid's own editor takes focus; it is found through focus, not by name.
    auto *line = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_NE(line, nullptr);
    line->setText(QStringLiteral("12.5"));
    QTest::keyClick(line, Qt::Key_Return);
    // Return only queues the commit, so the cell is read after pending events run.
    QApplication::processEvents(); // the commit is queued
    EXPECT_EQ(grid.cell(3, 2), "12.5");

    // Typing starts the editor too; fixed cells and a grid without editing never do.
    grid.setCurrentCell(4, 3);
    // A printable key starts editing with that character as the editor's text; Return then commits
    // "7".
    QTest::keyClicks(&grid, QStringLiteral("7"));
    line = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_NE(line, nullptr);
    QTest::keyClick(line, Qt::Key_Return);
    QApplication::processEvents(); // the commit is queued
    EXPECT_EQ(grid.cell(4, 3), "7");
    // With editing off, neither F2 nor a double-click asks for an editor or shows one.
    grid.setEditingEnabled(false);
    asked.clear();
    QTest::keyClick(&grid, Qt::Key_F2);
    w.doubleClick(8, 2);
    EXPECT_TRUE(asked.empty());
    EXPECT_FALSE(chooser->isVisible());
}

TEST(StringGridEditing, ABorrowedEditorSurvivesTheGrid)
{
    QWidget window;
    // The chooser belongs to a window that outlives the grid.
    ComboBox *chooser = new ComboBox(QStringLiteral("ComboBox2"), {"SLV"}, QString(), &window);
    {
        auto *grid = new StringGrid(QStringLiteral("StringGrid6"), &window);
        grid->setEditingEnabled(true);
        // Hands out the window's chooser for every cell.
        grid->OnSelectEditor = [&](QObject *, int, int, QWidget *&editor) { editor = chooser; };
        window.show();
        grid->setCurrentCell(2, 2);
        // Model index (1, 1) is grid cell (2, 2), the current one.
        grid->edit(grid->model()->index(1, 1));
        ASSERT_EQ(chooser->parentWidget(), grid->viewport());
        delete grid; // a project being opened replaces the load table
    }
    // The chooser was in the grid's viewport when the grid was deleted, yet it is handed back to
    // the window and not destroyed with the viewport.
    EXPECT_EQ(chooser->parentWidget(), &window); // still alive, back home
}

TEST(StringGridPaint, CallbackColoursReachBodyAndHeaderCells)
{
    Window w;
    StringGrid &grid = *w.grid;
    grid.setColumns(titled({"relaz.", "comb.", "Fx[kN]"}));
    grid.setRowCount(4);
    grid.setCell(2, 1, QStringLiteral("00:00"));
    const QColor aquamarine = fromBgr(0x7FFFD4), cellBlue(0, 0, 255);
    std::set<std::pair<int, int>> asked;
    // Checks the style each call starts with: the grid's font, no background, and centred text for
    // the fixed column and title row, left and vertically centred otherwise. A fresh style each
    // time means nothing from earlier paints is carried over.
    grid.OnPrepareCanvas = [&](QObject *, int col, int row, CellStyle &style) {
        asked.emplace(col, row);
        EXPECT_EQ(style.font, grid.font());
        EXPECT_FALSE(style.background.isValid());
        EXPECT_EQ(style.alignment, col == 0 || row == 0 ? Qt::Alignment(Qt::AlignCenter)
                                                        : Qt::AlignLeft | Qt::AlignVCenter);
        // Titles from column 2 on are coloured, so the column 1 title is left with the fixed-cell
        // colour.
        if (row == 0 && col > 1)
            style.background = aquamarine;
        if (col == 3 && row == 2)
            style.background = cellBlue;
    };
    grid.setGridLineColour(QColor(255, 0, 0));
    ASSERT_TRUE(w.show());
    // Makes the current cell one that no check below reads, so selection highlighting does not
    // cover the coloured cells.
    grid.setCurrentCell(1, 3); // the coloured cells neither current nor selected
    const QImage image = rendered(grid);
    // Reads the pixel 4 pixels into the cell from its top-left corner, away from grid lines,
    // unless an offset is given; cell coordinates are mapped from the viewport to the grid image.
    const auto pixel = [&](int col, int row, QPoint offset = {}) {
        const QRect r = grid.cellRect(col, row);
        const QPoint p = r.topLeft() + (offset.isNull() ? QPoint(4, 4) : offset);
        return QColor(image.pixel(grid.viewport()->mapTo(&grid, p)));
    };
    EXPECT_EQ(pixel(3, 2), cellBlue);
    EXPECT_EQ(pixel(3, 0), aquamarine);
    EXPECT_EQ(pixel(2, 0), aquamarine);
    EXPECT_NE(pixel(1, 0), aquamarine); // the fixed-cell colour stays
    EXPECT_NE(pixel(3, 1), cellBlue);
    // Grid lines in the chosen colour at the right edge of a body cell.
    const QRect r = grid.cellRect(3, 1);
    // The last pixel column of cell (3, 1), halfway down, lies on its right grid line.
    EXPECT_EQ(pixel(3, 1, QPoint(r.width() - 1, r.height() / 2)), QColor(255, 0, 0));
    // Every kind of cell was asked: body, titles, row headers, corner.
    for (auto cell : {std::pair{2, 1}, {3, 0}, {0, 2}, {0, 0}})
        EXPECT_TRUE(asked.count(cell)) << cell.first << "," << cell.second;

    // No colour kept from an earlier paint.
    grid.OnPrepareCanvas = nullptr;
    EXPECT_NE(QColor(rendered(grid).pixel(grid.viewport()->mapTo(
                  &grid, grid.cellRect(3, 2).topLeft() + QPoint(4, 4)))),
              cellBlue);
}

TEST(StringGridPaint, TextColourAndAlignmentFromTheCallback)
{
    Window w;
    StringGrid &grid = *w.grid;
    // A 200-pixel column gives left and right alignment clearly separate positions.
    grid.setColWidth(2, 200);
    grid.setCell(2, 1, QStringLiteral("██"));
    QFont big = grid.font();
    // A fixed 14-pixel font gives the text enough height to find its colour.
    big.setPixelSize(14);
    grid.setFont(big);
    // Captured by reference below, so changing it changes the alignment of the next paint.
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    grid.OnPrepareCanvas = [&](QObject *, int col, int row, CellStyle &style) {
        if (col == 2 && row == 1) {
            style.textColour = QColor(0, 160, 0);
            style.alignment = alignment;
        }
    };
    ASSERT_TRUE(w.show());
    // Keeps cell (2, 1) out of the current-cell highlighting.
    grid.setCurrentCell(1, 2);
    // The columns of the cell in which the text colour shows.
    const auto inked = [&] {
        const QImage image = rendered(grid);
        const QRect r = grid.cellRect(2, 1);
        std::vector<int> xs;
        for (int x = r.left(); x < r.right(); ++x)
            for (int y = r.top(); y < r.bottom(); ++y)
                if (QColor(image.pixel(grid.viewport()->mapTo(&grid, QPoint(x, y)))) ==
                    QColor(0, 160, 0)) {
                    xs.push_back(x - r.left());
                    break;
                }
        return xs;
    };
    const std::vector<int> left = inked();
    ASSERT_FALSE(left.empty());
    // Left-aligned text begins within 20 pixels of the left edge.
    EXPECT_LT(left.front(), 20);
    alignment = Qt::AlignRight | Qt::AlignVCenter;
    const std::vector<int> right = inked();
    ASSERT_FALSE(right.empty());
    // Right-aligned, the ink starts past 150 of the 200 pixels.
    EXPECT_GT(right.front(), 150);
}

TEST(StringGridEvents, KeyDownSeesTheKeyFirstAndMayConsumeIt)
{
    Window w;
    StringGrid &grid = *w.grid;
    std::vector<std::pair<int, Qt::KeyboardModifiers>> keys;
    bool consume = false;
    // The handler gets the key by reference; setting it to 0 stops the grid from acting on it.
    grid.OnKeyDown = [&](QObject *, int &key, Qt::KeyboardModifiers shift) {
        keys.emplace_back(key, shift);
        if (consume)
            key = 0;
    };
    ASSERT_TRUE(w.show());
    QTest::keyClick(&grid, Qt::Key_V, Qt::ControlModifier);
    ASSERT_FALSE(keys.empty()); // the Ctrl key itself may come first
    EXPECT_EQ(keys.back().first, Qt::Key_V);
    EXPECT_EQ(keys.back().second, Qt::ControlModifier);

    // Run in order from row 1: a consumed Down leaves the current row at 1, an unconsumed one
    // moves it to 2.
    const struct {
        bool consume;
        int row;
    } cases[] = {{true, 1}, {false, 2}};
    for (const auto &c : cases) {
        consume = c.consume;
        QTest::keyClick(&grid, Qt::Key_Down);
        EXPECT_EQ(grid.currentRow(), c.row) << "consumed " << c.consume;
    }
}

TEST(StringGridEvents, MouseMoveAndDoubleClickReachTheirHandlers)
{
    Window w;
    StringGrid &grid = *w.grid;
    std::vector<QPoint> moves;
    int doubleClicks = 0;
    // Receives the modifiers and the position in grid coordinates.
    grid.OnMouseMove = [&](QObject *, Qt::KeyboardModifiers, int x, int y) {
        moves.emplace_back(x, y);
    };
    grid.OnDblClick = [&](QObject *) { ++doubleClicks; };
    ASSERT_TRUE(w.show());
    const QPoint at = w.centre(2, 2);
    // Moving elsewhere first makes the move to `at` a real change, so a move event is sent.
    QTest::mouseMove(grid.viewport(), w.centre(1, 1)); // the cursor may already be at `at`
    QTest::mouseMove(grid.viewport(), at);
    ASSERT_FALSE(moves.empty());
    // The reported position is in grid coordinates, the viewport point mapped onto the grid.
    EXPECT_EQ(moves.back(), grid.viewport()->mapTo(&grid, at)); // no button held
    w.doubleClick(2, 2);
    // The whole press, release, double-click, release sequence gives one OnDblClick call.
    EXPECT_EQ(doubleClicks, 1);
}

TEST(StringGridEvents, AHandlerErrorIsShownAndTheGridGoesOn)
{
    ScriptedUi ui;
    ScriptedUi::Install install(ui);
    Window w;
    StringGrid &grid = *w.grid;
    grid.setColumns(titled({"relaz.", "comb."}));
    grid.setRowCount(4);
    // Pasting wider than the columns: the refusal ends the handler.
    grid.OnKeyDown = [&](QObject *, int &key, Qt::KeyboardModifiers shift) {
        if (key == Qt::Key_V && (shift & Qt::ControlModifier)) {
            grid.setColCount(grid.colCount() + 2);
            grid.setCell(1, 1, QStringLiteral("pasted"));
        }
    };
    int selections = 0;
    // Counts calls, then fails every time.
    grid.OnSelection = [&](QObject *, int, int) {
        ++selections;
        throw GridError("selection failed");
    };
    ASSERT_TRUE(w.show());

    QTest::keyClick(&grid, Qt::Key_V, Qt::ControlModifier);
    // The refusal's message is reported and the grid keeps its three columns and an empty cell.
    EXPECT_EQ(ui.texts("error"), QStringList({"Use Columns property to add/remove columns"}));
    EXPECT_EQ(grid.colCount(), 3);
    EXPECT_EQ(grid.cell(1, 1), "");

    // The move itself happens; only OnSelection fails, and its error is reported as a second
    // entry.
    QTest::keyClick(&grid, Qt::Key_Down);
    EXPECT_EQ(grid.currentRow(), 2);
    EXPECT_EQ(selections, 1);
    EXPECT_EQ(ui.texts("error").size(), 2);
    EXPECT_EQ(ui.texts("error").back(), "selection failed");

    // A painting error is shown once, not on every paint.
    grid.OnPrepareCanvas = [](QObject *, int, int, CellStyle &) {
        throw FloatError(FloatError::Kind::Overflow);
    };
    ui.clear();
    // Two full paints and the queued events together yield a single error entry.
    rendered(grid);
    rendered(grid);
    QApplication::processEvents();
    EXPECT_EQ(ui.texts("error").size(), 1);
    // With both failing handlers removed, keys work as before: Down moves on to row 3.
    grid.OnPrepareCanvas = nullptr;
    grid.OnSelection = nullptr;
    QTest::keyClick(&grid, Qt::Key_Down);
    EXPECT_EQ(grid.currentRow(), 3);
}
