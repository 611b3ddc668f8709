/*
 * Drives Qt menus with real mouse events through QTest. choose clicks an entry on the menu bar,
 * waits for its menu to show, then walks down the path, clicking one entry per menu. choosePopup
 * starts instead from a context-menu event sent to a widget. clickIn updates the caller's menu
 * pointer whenever a click opens a submenu, so each step clicks in the menu the previous step
 * opened. Both public functions close every popup before returning, whether they succeed or fail.
 */
#include "support/menu_driver.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenuBar>
#include <QTest>

namespace menu_driver {
namespace {

bool waitShown(QMenu *menu)
{
    // Polls for up to 2000 ms, processing events while it waits; false when a click did not open
    // the menu.
    return QTest::qWaitFor([menu] { return menu->isVisible(); }, 2000);
}

void closeMenus()
{
    // Closes the topmost popup again and again, so a chain of open submenus is closed down to
    // none.
    while (QWidget *popup = QApplication::activePopupWidget())
        popup->close();
}

// Clicks `item` in the open `menu`: a command runs, a submenu opens.
bool clickIn(QMenu *&menu, QAction *item)
{
    const QRect where = menu->actionGeometry(item);
    // The item must be visible, belong to this very menu and have an area, or the click would land
    // on something else.
    if (!item->isVisible() || !menu->actions().contains(item) || where.isEmpty())
        return false;
    QTest::mouseMove(menu, where.center());
    QTest::mouseClick(menu, Qt::LeftButton, {}, where.center());
    if (!item->menu())
        return true;
    // `menu` is a reference to the caller's pointer, so the opened submenu becomes the menu that
    // the next entry is clicked in.
    menu = item->menu();
    return waitShown(menu);
}

bool walk(QMenu *menu, std::initializer_list<QAction *>::iterator it,
          std::initializer_list<QAction *>::iterator end)
{
    for (; it != end; ++it)
        if (!clickIn(menu, *it))
            return false;
    return true;
}

} // namespace

bool choose(QMainWindow &window, std::initializer_list<QAction *> path)
{
    QMenuBar *bar = window.menuBar();
    QAction *top = *path.begin();
    const QRect where = bar->actionGeometry(top);
    if (!top->isVisible() || !bar->actions().contains(top) || where.isEmpty())
        return false;
    QTest::mouseClick(bar, Qt::LeftButton, {}, where.center());
    bool ok = true;
    if (top->menu())
        ok = waitShown(top->menu()) && walk(top->menu(), path.begin() + 1, path.end());
    else
        ok = path.size() == 1;
    closeMenus();
    return ok;
}

bool choosePopup(QWidget &widget, QMenu &popup, QAction *item)
{
    const QPoint pos(widget.width() / 2, widget.height() / 2);
    QContextMenuEvent event(QContextMenuEvent::Mouse, pos, widget.mapToGlobal(pos));
    QApplication::sendEvent(&widget, &event);
    QMenu *menu = &popup;
    const bool ok = waitShown(menu) && clickIn(menu, item);
    closeMenus();
    return ok;
}

} // namespace menu_driver
