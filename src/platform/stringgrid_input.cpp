// StringGrid: keyboard, mouse and the editors of its cells.
#include "platform/guard.h"
#include "platform/stringgrid.h"
#include "platform/stringgrid_model.h"
#include "platform/stringgrid_paint.h"
#include "platform/stringgrid_private.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include <utility>

namespace platform {

void StringGrid::keyPressEvent(QKeyEvent *event)
{
    // Any key press is a user action, which allows a painting error to be shown again.
    d->paintErrorShown = false;
    int key = event->key();
    // A false result from guarded means the handler failed, and the key goes no further.
    if (OnKeyDown && !guarded([&] { OnKeyDown(this, key, event->modifiers()); })) {
        event->accept();
        return;
    }
    if (key == 0) {
        event->accept();
        return;
    }
    // Escape closes a custom editor only while one shows; otherwise the default handling gets it.
    if (key == Qt::Key_Escape && d->editor) {
        hideCustomEditor();
        event->accept();
        return;
    }
    if (key != event->key()) {
        // The handler turned it into another key.
        QKeyEvent changed(event->type(), key, event->modifiers());
        batched([&] { QTableView::keyPressEvent(&changed); });
        return;
    }
    batched([&] { QTableView::keyPressEvent(event); });
}

void StringGrid::mousePressEvent(QMouseEvent *event)
{
    d->paintErrorShown = false;
    // Cleared on each press, so only a release that follows a refused press is dropped.
    d->pressRefused = false;
    const QModelIndex index = indexAt(event->position().toPoint());
    // Only a press on a different cell asks OnSelectCell. A refusal is remembered so that the
    // matching release is swallowed as well.
    if (index.isValid() && index != currentIndex()) {
        if (!askSelectCell(index)) {
            d->pressRefused = true;
            event->accept();
            return;
        }
        hideCustomEditor();
    }
    batched([&] { QTableView::mousePressEvent(event); });
}

void StringGrid::mouseMoveEvent(QMouseEvent *event)
{
    if (OnMouseMove) {
        // The event position is in viewport coordinates. Mapping it to the grid adds the header
        // and frame offsets, as OnMouseMove promises.
        const QPoint p = viewport()->mapTo(this, event->position().toPoint());
        guarded([&] { OnMouseMove(this, event->modifiers(), p.x(), p.y()); });
    }
    batched([&] { QTableView::mouseMoveEvent(event); });
}

void StringGrid::mouseReleaseEvent(QMouseEvent *event)
{
    // Reads and clears the flag in one step.
    if (std::exchange(d->pressRefused, false)) {
        event->accept();
        return;
    }
    batched([&] { QTableView::mouseReleaseEvent(event); });
}

void StringGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The default handling comes first, because a double-click may open an editor, and OnDblClick
    // then sees its result.
    batched([&] { QTableView::mouseDoubleClickEvent(event); });
    if (OnDblClick)
        guarded([&] { OnDblClick(this); });
}

QModelIndex StringGrid::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex next = QTableView::moveCursor(cursorAction, modifiers);
    if (next.isValid() && next != currentIndex()) {
        // Keyboard moves are put to OnSelectCell too. Returning the current index keeps the cursor
        // where it is.
        if (!askSelectCell(next))
            return currentIndex();
        hideCustomEditor();
    }
    return next;
}

bool StringGrid::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    if (!index.isValid())
        return false;
    // AllEditTriggers is what the public edit(index) passes, so code-started editing always
    // qualifies.
    const bool starts = trigger == AllEditTriggers ||
                        (trigger != NoEditTriggers && (editTriggers() & trigger));
    if (!starts || !d->options.editing || state() == EditingState ||
        !(m_model->flags(index) & Qt::ItemIsEditable))
        return QTableView::edit(index, trigger, event);
    if (d->editor && d->editorIndex == index)
        return true; // already editing it in the window's widget
    QWidget *editor = nullptr;
    // Model indexes cover only the non-fixed cells, so model (0, 0) is grid cell (1, 1).
    const int col = index.column() + 1, row = index.row() + 1;
    // If the handler fails, true is returned and no editor opens.
    if (OnSelectEditor && !guarded([&] { OnSelectEditor(this, col, row, editor); }))
        return true;
    // When no widget is chosen, the delegate's own editor is used.
    if (!editor)
        return QTableView::edit(index, trigger, event);

    // Closing any earlier widget first sends it back to its home before editorHome is overwritten.
    hideCustomEditor();
    // A widget that already lives in the viewport keeps a null home, so hiding it leaves its
    // parent as it is.
    if (editor->parentWidget() != viewport()) {
        d->editorHome = editor->parentWidget();
        editor->setParent(viewport());
    }
    // visualRect is in viewport coordinates, which match the editor's new parent.
    editor->setGeometry(visualRect(index));
    editor->show();
    editor->raise();
    editor->setFocus();
    d->editor = editor;
    d->editorIndex = index;
    // Escape and Enter reach whichever part of the widget has the focus
    // (an editable combo box types into its line edit); popups are left alone.
    QList<QWidget *> parts = editor->findChildren<QWidget *>();
    parts.prepend(editor);
    for (QWidget *part : parts) {
        // Parts in another top-level window, such as a combo box popup, are skipped.
        if (part->window() != editor->window())
            continue;
        part->installEventFilter(this);
        d->editorWatched.append(part);
    }
    // A typed key that started editing goes on into the editor.
    if (trigger == AnyKeyPressed && event && event->type() == QEvent::KeyPress) {
        // A widget that forwards its focus gets the key at its focus proxy, so the typed character
        // lands in the field that edits.
        QWidget *target = editor->focusProxy() ? editor->focusProxy() : editor;
        QCoreApplication::sendEvent(target, event);
    }
    return true;
}

QWidget *StringGrid::customEditor() const { return d->editor; }

void StringGrid::hideCustomEditor()
{
    QWidget *editor = d->editor;
    if (!editor)
        return;
    // Cleared first, so a nested call made by focus changes below returns at once.
    d->editor = nullptr;
    d->editorIndex = QPersistentModelIndex();
    // Entries are QPointers, so parts deleted while the editor showed are skipped.
    for (const QPointer<QWidget> &part : std::as_const(d->editorWatched))
        if (part)
            part->removeEventFilter(this);
    d->editorWatched.clear();
    // The focus leaves the editor while its cell is still the current one,
    // so that a window's editing-done handler writes into the right cell.
    QWidget *focus = QApplication::focusWidget();
    if (focus && (focus == editor || editor->isAncestorOf(focus)))
        setFocus();
    editor->hide();
    // Only a borrowed widget is reparented; one that already belonged to the viewport stays there.
    if (d->editorHome) {
        editor->setParent(d->editorHome);
        d->editorHome = nullptr;
    }
}

bool StringGrid::eventFilter(QObject *watched, QEvent *event)
{
    if (d->corner && watched == d->corner) {
        switch (event->type()) {
        case QEvent::Paint: {
            QPainter painter(d->corner);
            // Returning true means the button's own painting never runs; the corner shows cell (0,
            // 0) with its painting style.
            paintFixedCell(&painter, d->corner->rect(), m_model->at(0, 0), paintStyle(0, 0),
                           d->corner);
            return true;
        }
        case QEvent::MouseButtonRelease:
            // The corner is the title of column 0; it selects nothing.
            if (d->options.titleClickSort &&
                static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
                guarded([&] { titleClick(0); });
            return true;
        // Swallowing presses and double-clicks keeps the corner button from ever clicking.
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            return true;
        default:
            return QTableView::eventFilter(watched, event);
        }
    }
    // Key presses reach here from the editor parts filtered in edit().
    if (d->editor && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Escape) {
            hideCustomEditor();
            return true;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // The widget takes the Enter first (its own editing-done), then goes.
            QTimer::singleShot(0, this, [this] { hideCustomEditor(); });
            return false;
        }
    }
    return QTableView::eventFilter(watched, event);
}

} // namespace platform
