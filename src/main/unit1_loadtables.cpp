// The load tables StringGrid1 ("SU PALI") and StringGrid6 ("SUPERFICIALE"):
// renumbering, sort order, Ctrl+V paste, the type chooser, cell painting, the
// selected range; the painting of the other grids of the window and the
// options of the pile-cap page.
#include "design/design_state.h"
#include "main/unit1.h"

#include "platform/colour.h"
#include "platform/core/numbers.h"
#include "platform/core/textblock.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <algorithm>
#include <initializer_list>

namespace {

constexpr unsigned pileCapHeader = 0x7FFFD4;
constexpr unsigned shallowHeader = 0xF0CAA6;

bool contains(std::initializer_list<int> list, int value)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}

int sign(double a, double b) { return a < b ? -1 : a > b ? 1 : 0; }

int compareInts(const QString &a, const QString &b)
{
    int x = 0, y = 0;
    if (!platform::tryToInt(a.toStdString(), x))
        x = 0;
    if (!platform::tryToInt(b.toStdString(), y))
        y = 0;
    return sign(x, y);
}

int compareNumbers(const QString &a, const QString &b)
{
    double x = 0, y = 0;
    if (!platform::tryToDouble(a.toStdString(), x))
        x = 0;
    if (!platform::tryToDouble(b.toStdString(), y))
        y = 0;
    return sign(x, y);
}

// Byte order of the UTF-8 texts, case-sensitive; a prefix comes first.
int compareBytes(const QString &a, const QString &b)
{
    const QByteArray x = a.toUtf8(), y = b.toUtf8();
    const int n = int(std::min(x.size(), y.size()));
    for (int i = 0; i < n; ++i) {
        const auto cx = static_cast<unsigned char>(x[i]), cy = static_cast<unsigned char>(y[i]);
        if (cx != cy)
            return cx < cy ? -1 : 1;
    }
    return sign(double(x.size()), double(y.size()));
}

// Column 0 as integers, `numeric` columns as numbers, the rest as text;
// a table sorted descending gets the order turned round.
int compareRows(const platform::StringGrid &grid, int aCol, int aRow, int bCol, int bRow,
                std::initializer_list<int> numeric)
{
    const QString a = grid.cell(aCol, aRow), b = grid.cell(bCol, bRow);
    int result;
    if (aCol == 0)
        result = compareInts(a, b);
    else if (contains(numeric, aCol))
        result = compareNumbers(a, b);
    else
        result = compareBytes(a, b);
    return grid.sortOrder() == platform::SortOrder::Descending ? -result : result;
}

// Many cell writes, one repaint at the end.
struct UpdateLock {
    explicit UpdateLock(platform::StringGrid &grid) : grid(grid) { grid.beginUpdate(); }
    ~UpdateLock() { grid.endUpdate(); }
    UpdateLock(const UpdateLock &) = delete;
    UpdateLock &operator=(const UpdateLock &) = delete;
    platform::StringGrid &grid;
};

// Ctrl+V: the clipboard's TAB-separated block into the table from its
// current cell on, adding rows as needed. Column 0 and the count edit are
// left to the engineer. The key goes on to the grid.
void pasteBlock(platform::StringGrid &grid, int key, Qt::KeyboardModifiers shift)
{
    if (!(shift & Qt::ControlModifier) || key != Qt::Key_V || !grid.editingEnabled())
        return;
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    if (!data || !data->hasText())
        return;
    const platform::TextBlock block =
        platform::splitTextBlock(QGuiApplication::clipboard()->text().toStdString());
    // Never into the titles or the row numbers, even in a table without rows.
    const int col = std::max(grid.currentCol(), 1);
    const int row = std::max(grid.currentRow(), 1);
    const int lines = int(block.lines.size());
    if (col + block.width > grid.colCount())
        grid.setColCount(col + block.width); // a table with defined columns refuses
    const UpdateLock lock(grid);
    if (row + lines > grid.rowCount())
        grid.setRowCount(row + lines);
    for (int i = 0; i < lines; ++i) {
        const auto &fields = block.lines[size_t(i)];
        for (int j = 0; j < int(fields.size()); ++j)
            grid.setCell(col + j, row + i, QString::fromStdString(fields[size_t(j)]));
    }
}

// Every grid of the window: plain titles, centred texts, "00:00" in silver.
void prepareCommon(const platform::StringGrid &grid, int col, int row, platform::CellStyle &style)
{
    if (row == 0) {
        style.font.setBold(false);
        style.font.setItalic(false);
        style.font.setUnderline(false);
        style.font.setStrikeOut(false);
    }
    style.alignment = Qt::AlignCenter;
    if (grid.cell(col, row) == QLatin1String("00:00"))
        style.textColour = platform::fromBgr(platform::bgr::silver);
}

// The load tables add: the combination name left-aligned, their titles coloured.
void prepareLoadTable(const platform::StringGrid &grid, int col, int row,
                      platform::CellStyle &style, int lastColoured, unsigned header)
{
    prepareCommon(grid, col, row, style);
    if (col == 2)
        style.alignment = Qt::AlignLeft | Qt::AlignVCenter;
    if (row == 0 && col > 1 && col <= lastColoured)
        style.background = platform::fromBgr(header);
}

// The type chooser over a type cell, showing the cell's text.
void selectTypeEditor(platform::StringGrid &grid, platform::ComboBox *chooser, int col, int row,
                      QWidget *&editor)
{
    if (col != 8 || row <= 0)
        return;
    chooser->setGeometry(grid.cellRect(col, row));
    chooser->setText(grid.cell(grid.currentCol(), grid.currentRow()));
    editor = chooser;
}

} // namespace

// --- row renumbering ---

void TForm1::StringGrid1ColRowInserted(QObject *, bool, int, int)
{
    Ed_num_comb->setText(QString::number(StringGrid1->rowCount() - 1));
    const int n = platform::toInt(Ed_num_comb->text().toStdString());
    for (int i = 1; i <= n; ++i)
        StringGrid1->setCell(0, i, QString::number(i));
}

void TForm1::StringGrid6ColRowInserted(QObject *, bool, int, int)
{
    Ed_n_comb_superf->setText(QString::number(StringGrid6->rowCount() - 1));
    const int n = platform::toInt(Ed_n_comb_superf->text().toStdString());
    for (int i = 1; i <= n; ++i) {
        StringGrid6->setCell(0, i, QString::number(i));
        StringGrid6->setCell(1, i, QStringLiteral("0"));
    }
}

// --- sorting ---

void TForm1::StringGrid1CompareCells(QObject *, int aCol, int aRow, int bCol, int bRow, int &result)
{
    result = compareRows(*StringGrid1, aCol, aRow, bCol, bRow,
                         {3, 4, 5, 6, 7, 9, 10, 11, 12, 13, 14, 15});
}

void TForm1::StringGrid6CompareCells(QObject *, int aCol, int aRow, int bCol, int bRow, int &result)
{
    result = compareRows(*StringGrid6, aCol, aRow, bCol, bRow, {3, 4, 5, 6, 7, 18, 19, 20, 21, 23});
}

// --- paste ---

void TForm1::StringGrid1KeyDown(QObject *, int &key, Qt::KeyboardModifiers shift)
{
    pasteBlock(*StringGrid1, key, shift);
}

void TForm1::StringGrid6KeyDown(QObject *, int &key, Qt::KeyboardModifiers shift)
{
    pasteBlock(*StringGrid6, key, shift);
}

// --- mouse cursor ---

void TForm1::StringGrid1MouseMove(QObject *, Qt::KeyboardModifiers, int, int)
{
    StringGrid1->setCursor(Qt::ArrowCursor);
}

void TForm1::StringGrid6MouseMove(QObject *, Qt::KeyboardModifiers, int, int)
{
    StringGrid6->setCursor(Qt::ArrowCursor);
}

// --- painting ---

void TForm1::StringGrid1PrepareCanvas(QObject *, int col, int row, platform::CellStyle &style)
{
    prepareLoadTable(*StringGrid1, col, row, style, 15, pileCapHeader);
}

void TForm1::StringGrid6PrepareCanvas(QObject *, int col, int row, platform::CellStyle &style)
{
    prepareLoadTable(*StringGrid6, col, row, style, 17, shallowHeader);
}

void TForm1::StringGrid2PrepareCanvas(QObject *, int col, int row, platform::CellStyle &style)
{
    prepareCommon(*StringGrid2, col, row, style);
}

void TForm1::StringGrid3PrepareCanvas(QObject *, int col, int row, platform::CellStyle &style)
{
    prepareCommon(*StringGrid3, col, row, style);
}

void TForm1::StringGrid5PrepareCanvas(QObject *, int col, int row, platform::CellStyle &style)
{
    prepareCommon(*StringGrid5, col, row, style);
}

void TForm1::StringGrid7PrepareCanvas(QObject *, int col, int row, platform::CellStyle &style)
{
    prepareCommon(*StringGrid7, col, row, style);
}

void TForm1::StringGrid8PrepareCanvas(QObject *, int col, int row, platform::CellStyle &style)
{
    prepareCommon(*StringGrid8, col, row, style);
}

// --- type chooser ---

void TForm1::StringGrid1SelectEditor(QObject *, int col, int row, QWidget *&editor)
{
    selectTypeEditor(*StringGrid1, ComboBox1, col, row, editor);
}

void TForm1::StringGrid6SelectEditor(QObject *, int col, int row, QWidget *&editor)
{
    selectTypeEditor(*StringGrid6, ComboBox2, col, row, editor);
}

// --- selected range: the rows the runs and the pop-up commands work on ---

// Either table's last selection decides; StringGrid4 keeps it for the project file.
static void recordRange(TForm1 &form, const platform::StringGrid &grid)
{
    const platform::GridRect range = grid.selection();
    form.StringGrid4->setCell(1, 1, QString::number(range.top));
    form.StringGrid4->setCell(2, 1, QString::number(range.bottom));
    form.windows.state.comb_da = range.top;
    form.windows.state.comb_a = range.bottom;
}

void TForm1::StringGrid1Selection(QObject *, int, int)
{
    recordRange(*this, *StringGrid1);
}

void TForm1::StringGrid6Selection(QObject *, int, int)
{
    recordRange(*this, *StringGrid6);
}

void TForm1::StringGrid6DblClick(QObject *) {}
void TForm1::StringGrid6SelectCell(QObject *, int, int, bool &) {}

// --- options of the page "SU PALI" ---

void TForm1::RadioButton4Click(QObject *)
{
    if (RadioButton4->isChecked()) {
        Ed_u->setVisible(true);
        Label18->setVisible(true);
    }
}

void TForm1::RadioButton5Click(QObject *)
{
    if (RadioButton5->isChecked()) {
        Ed_u->setVisible(false);
        Label18->setVisible(false);
    }
}

void TForm1::RadioButton6Click(QObject *)
{
    if (RadioButton6->isChecked())
        Ed_peso_p_tc->setEnabled(true);
}

void TForm1::RadioButton7Click(QObject *)
{
    if (RadioButton7->isChecked())
        Ed_peso_p_tc->setEnabled(false);
}
