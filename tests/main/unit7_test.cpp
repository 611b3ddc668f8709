// The further-columns dialog: the rules that keep columns 2, 3 and 4 in
// order, the visibility of each column's controls, the count combo box and
// the painting of the load tables, driven through the real widgets.
#include "main/program.h"
#include "main/unit7.h"
#include "support/scripted_ui.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

using Checks = std::array<bool, 3>; // columns 2, 3, 4

// Each test builds a fresh Session, takes its Form7 and installs a ScriptedUi for the fixture's
// lifetime, so message boxes are recorded in ui instead of being shown.
class Unit7Test : public ::testing::Test {
protected:
    Session session;
    TForm7 &form = *session.windows().Form7;
    ScriptedUi ui;
    // Members are built in declaration order, so ui must be declared before install, and session
    // before form.
    ScriptedUi::Install install{ui};

    platform::CheckBox *box(int n) const
    {
        // Maps column 2, 3 or 4 to index 0, 1 or 2; n must be one of those three.
        return std::array{form.CB_pilastro2, form.CB_pilastro3, form.CB_pilastro4}[std::size_t(n - 2)];
    }

    // The size and position edits, their labels and the table of column n.
    std::vector<QWidget *> controls(int n) const
    {
        // Any n other than 2 or 3 falls through to column 4's controls.
        if (n == 2)
            return {form.Ed_bx2, form.Ed_by2, form.Ed_ex_coll2, form.Ed_ey_coll2, form.Label1,
                    form.Label2, form.Label3, form.Label4, form.StringGrid_pilastro2};
        if (n == 3)
            return {form.Ed_bx3, form.Ed_by3, form.Ed_ex_coll3, form.Ed_ey_coll3, form.Label5,
                    form.Label6, form.Label7, form.Label8, form.StringGrid_pilastro3};
        return {form.Ed_bx4, form.Ed_by4, form.Ed_ex_coll4, form.Ed_ey_coll4, form.Label9,
                form.Label10, form.Label11, form.Label12, form.StringGrid_pilastro4};
    }

    Checks checks() const
    {
        return {form.CB_pilastro2->isChecked(), form.CB_pilastro3->isChecked(),
                form.CB_pilastro4->isChecked()};
    }

    // Whether column n's controls are shown; they always go together.
    Checks shownColumns() const
    {
        // Value-initialized, so all three columns start as hidden.
        Checks shown{};
        for (int n = 2; n <= 4; ++n) {
            const auto all = controls(n);
            // The first control decides the column's state, and every other control is checked
            // against it, so a half-shown column fails with the name of the odd widget.
            shown[std::size_t(n - 2)] = !all.front()->isHidden();
            for (QWidget *w : all)
                EXPECT_EQ(!w->isHidden(), shown[std::size_t(n - 2)])
                    << "column " << n << ": " << w->objectName().toStdString();
        }
        return shown;
    }

    void show()
    {
        form.show();
        // Waiting for exposure gives the boxes real geometry before any mouse click lands on them.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    }

    // Hiding first makes the next show a real show again, which reapplies the form's visibility
    // from the current boxes; the shownAfterShow expectations rely on this.
    void showAgain()
    {
        form.hide();
        show();
    }

    // A click on the box itself, so the engineer's "editing done" fires.
    void click(int n)
    {
        QCheckBox *b = box(n);
        // A real mouse click near the left edge, halfway down, fires the click handler, which
        // setChecked alone would not.
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(7, b->height() / 2));
    }

    // Sets the boxes without a click, as a restored project does, so none of the rules run.
    void setChecks(const Checks &c)
    {
        for (int n = 2; n <= 4; ++n)
            box(n)->setChecked(c[std::size_t(n - 2)]);
    }

    // Selecting all makes the typed text replace the old one; Return commits it to the combo box.
    void chooseCount(const QString &text)
    {
        QLineEdit *line = form.ComboBox1->lineEdit();
        line->selectAll();
        QTest::keyClicks(line, text);
        QTest::keyClick(line, Qt::Key_Return);
    }
};

struct RuleCase {
    const char *name;
    Checks before;
    int clicked;         // the box the engineer clicks
    const char *message; // nullptr: none
    Checks after;
    // Can differ from after: a refused box leaves its column's controls up until the next show.
    Checks shownAfter;     // column controls right after the click
    Checks shownAfterShow; // and once the window is shown again
};

// For example, "3 without 2": from {0,0,0} the click on 3 gives "Pilastro 2 non attivato", box 3
// ends unchecked, yet column 3's controls show ({0,1,0}) until showAgain hides them ({0,0,0}).
TEST_F(Unit7Test, CheckBoxRulesKeepTheColumnsInOrder)
{
    const RuleCase cases[] = {
        {"2 alone", {0, 0, 0}, 2, nullptr, {1, 0, 0}, {1, 0, 0}, {1, 0, 0}},
        {"3 with 2", {1, 0, 0}, 3, nullptr, {1, 1, 0}, {1, 1, 0}, {1, 1, 0}},
        {"4 with 2 and 3", {1, 1, 0}, 4, nullptr, {1, 1, 1}, {1, 1, 1}, {1, 1, 1}},
        {"unchecking 4", {1, 1, 1}, 4, nullptr, {1, 1, 0}, {1, 1, 0}, {1, 1, 0}},
        {"unchecking 2 alone", {1, 0, 0}, 2, nullptr, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
        {"3 without 2", {0, 0, 0}, 3, "Pilastro 2 non attivato", {0, 0, 0}, {0, 1, 0}, {0, 0, 0}},
        {"4 with neither", {0, 0, 0}, 4, "Pilastro 2 e Pilastro 3 non attivati", {0, 0, 0},
         {0, 0, 1}, {0, 0, 0}},
        {"4 with 2 but not 3", {1, 0, 0}, 4, "Pilastro 3 non attivo", {1, 0, 0}, {1, 0, 1},
         {1, 0, 0}},
        {"unchecking 3 with all checked", {1, 1, 1}, 3, "Pilastro 3 non attivato", {1, 0, 0},
         {1, 0, 1}, {1, 0, 0}},
        {"unchecking 2 with all checked", {1, 1, 1}, 2, "Pilastro 2 non attivato", {0, 0, 1},
         {0, 1, 1}, {0, 0, 1}},
        {"3 again after 2 was dropped", {0, 0, 1}, 3, "Pilastro 2 non attivato", {0, 0, 1},
         {0, 1, 1}, {0, 0, 1}},
        // Sets a project may restore: the rules look only at the boxes they name.
        {"unchecking 3 with 3 and 4 but not 2", {0, 1, 1}, 3, nullptr, {0, 0, 1}, {0, 0, 1},
         {0, 0, 1}},
        {"4 with 3 but not 2", {0, 1, 0}, 4, nullptr, {0, 1, 1}, {0, 1, 1}, {0, 1, 1}},
    };
    show();
    for (const RuleCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Sets the starting boxes and reshows, so the visible columns match them before the click.
        setChecks(c.before);
        showAgain();
        ASSERT_EQ(shownColumns(), c.before);
        // Clears earlier cases' records, so only this click's messages are compared.
        ui.clear();

        click(c.clicked);

        // A null message means no message is expected at all.
        const QStringList expected = c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList{};
        EXPECT_EQ(ui.texts(QStringLiteral("message")), expected);
        EXPECT_EQ(checks(), c.after);
        EXPECT_EQ(shownColumns(), c.shownAfter);
        showAgain();
        EXPECT_EQ(shownColumns(), c.shownAfterShow);
        EXPECT_TRUE(ui.texts(QStringLiteral("error")).isEmpty());
    }
}

struct CountCase {
    const char *text;
    Checks after;
    Checks boxesShown;
};

TEST_F(Unit7Test, CountComboOffersColumnsAndUnchecksTheOthers)
{
    // Each case starts from all three boxes checked; after is the boxes left checked, boxesShown
    // the boxes still offered.
    const CountCase cases[] = {
        {"1", {1, 0, 0}, {1, 0, 0}},
        {"2", {1, 1, 0}, {1, 1, 0}},
        {"3", {1, 1, 1}, {1, 1, 1}},
        {"5", {1, 1, 1}, {1, 1, 1}}, // not a count: nothing changes
    };
    show();
    for (const CountCase &c : cases) {
        SCOPED_TRACE(c.text);
        setChecks({1, 1, 1});
        showAgain();
        // Choosing 3 first offers every box again, since the previous case may have hidden some.
        chooseCount(QStringLiteral("3")); // all boxes offered again
        ASSERT_EQ(checks(), (Checks{1, 1, 1}));

        chooseCount(QString::fromUtf8(c.text));

        // The combo box keeps the typed text even when it is not a count, as with "5".
        EXPECT_EQ(form.ComboBox1->text(), QString::fromUtf8(c.text));
        EXPECT_EQ(checks(), c.after);
        const Checks boxes = {!form.CB_pilastro2->isHidden(), !form.CB_pilastro3->isHidden(),
                              !form.CB_pilastro4->isHidden()};
        EXPECT_EQ(boxes, c.boxesShown);
        // The columns unchecked here keep their controls until the next show.
        EXPECT_EQ(shownColumns(), (Checks{1, 1, 1}));
        showAgain();
        EXPECT_EQ(shownColumns(), c.after);
    }
    // No case, not even "5", brings up a message, dialog or error.
    EXPECT_TRUE(ui.shown.empty());
}

TEST_F(Unit7Test, FirstShowHidesTheTablesAndShowFollowsRestoredBoxes)
{
    // As designed the tables are there and the sizes hidden, all boxes offered.
    EXPECT_FALSE(form.StringGrid_pilastro2->isHidden());
    EXPECT_TRUE(form.Ed_bx2->isHidden());
    // No count is chosen before the first show.
    EXPECT_TRUE(form.ComboBox1->text().isEmpty());
    show();
    // The first show hides every column, tables included, since no box is checked.
    EXPECT_EQ(shownColumns(), (Checks{0, 0, 0}));
    EXPECT_FALSE(form.CB_pilastro4->isHidden());

    // A project restores its boxes without running their handlers.
    form.hide();
    // Boxes set while hidden decide the columns at the next show.
    setChecks({1, 1, 0});
    show();
    EXPECT_EQ(shownColumns(), (Checks{1, 1, 0}));
}

struct PaintCase {
    int col, row;
    const char *text;
    Qt::Alignment horizontal;
    bool silver;
};

TEST_F(Unit7Test, LoadTableCellsArePaintedByTheirRules)
{
    const PaintCase cases[] = {
        {1, 0, "comb.", Qt::AlignLeft, false},    {3, 0, "Fy[kN]", Qt::AlignHCenter, false},
        {0, 2, "2", Qt::AlignHCenter, false},     {1, 1, "SLU 1", Qt::AlignLeft, false},
        {2, 1, "00:00", Qt::AlignLeft, true},     {5, 3, "00:00", Qt::AlignHCenter, true},
        {7, 1, "00:00 ", Qt::AlignHCenter, false}, {6, 4, "12.5", Qt::AlignHCenter, false},
    };
    // The same painting rules are expected from all three load tables.
    for (platform::StringGrid *grid :
         {form.StringGrid_pilastro2, form.StringGrid_pilastro3, form.StringGrid_pilastro4}) {
        ASSERT_TRUE(grid->OnPrepareCanvas);
        for (const PaintCase &c : cases) {
            SCOPED_TRACE(grid->objectName().toStdString() + " " + c.text);
            grid->setCell(c.col, c.row, QString::fromUtf8(c.text));
            // The style starts bold and right/top aligned, so the test sees what the handler
            // changes.
            platform::CellStyle style;
            style.font.setBold(true);
            style.alignment = Qt::AlignRight | Qt::AlignTop;
            grid->OnPrepareCanvas(grid, c.col, c.row, style);
            EXPECT_EQ(style.alignment & Qt::AlignHorizontal_Mask, c.horizontal);
            EXPECT_EQ(style.alignment & Qt::AlignVertical_Mask, Qt::AlignVCenter);
            // Row 0 is the header row.
            if (c.row == 0)
                EXPECT_FALSE(style.font.bold());
            else
                EXPECT_TRUE(style.font.bold()); // only the header row is set plain
            // In these cases silver is expected only for the text "00:00" at (2,1) and (5,3); the
            // same text with a trailing space at (7,1) stays unpainted.
            EXPECT_EQ(style.textColour == QColor(192, 192, 192), c.silver);
        }
    }
}

} // namespace
