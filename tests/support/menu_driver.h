#pragma once

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QWidget>
#include <initializer_list>

// Chooses menu commands the way the engineer does: a click on the menu bar,
// then a click on each entry down to the command. The window must be shown.
namespace menu_driver {

// Opens the menus along `path` (the first entry on the menu bar) and clicks
// the last entry. False, with the menus closed, when an entry of the path
// cannot be reached (hidden, or not in the menu opened before it).
bool choose(QMainWindow &window, std::initializer_list<QAction *> path);

// Opens `popup` over `widget` as a right click there does, then clicks `item`.
bool choosePopup(QWidget &widget, QMenu &popup, QAction *item);

} // namespace menu_driver
