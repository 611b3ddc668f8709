/*
 * Draws a StringGrid's cells. paintFixedCell draws a title, row header or corner as a raised style
 * header section, with an optional flat colour and the cell's text. StringGridHeader sends each of
 * its sections there, and StringGridDelegate paints body cells in order: background, then either a
 * centred check indicator or the text, then grid lines and the focus frame. Each draw asks the
 * grid's paintStyle for the cell's style just before painting and reads the text straight from the
 * grid's model. The delegate also turns left clicks and Space on check-box cells into toggleCheck
 * calls.
 */
#include "platform/stringgrid_paint.h"

#include "platform/stringgrid_model.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionHeader>

namespace platform {

namespace {
// Pixels left clear on both sides of the text, in fixed and body cells alike.
constexpr int textPadding = 3;
}

void paintFixedCell(QPainter *painter, const QRect &rect, const QString &text,
                    const CellStyle &style, const QWidget *widget)
{
    QStyleOptionHeader option;
    option.initFrom(widget);
    option.rect = rect;
    option.state |= QStyle::State_Raised;
    option.position = QStyleOptionHeader::Middle;
    // The section is drawn first so the colour and text below lie over it.
    widget->style()->drawControl(QStyle::CE_HeaderSection, &option, painter, widget);
    // Styles shade header sections with gradients of the button colour; a
    // colour chosen for the cell is laid flat inside the section's border.
    if (style.background.isValid())
        painter->fillRect(rect.adjusted(0, 0, -1, -1), style.background);
    painter->setFont(style.font);
    // An invalid colour means the style chose none, so the palette's button text colour is used.
    painter->setPen(style.textColour.isValid() ? style.textColour
                                               : option.palette.color(QPalette::ButtonText));
    painter->drawText(rect.adjusted(textPadding, 0, -textPadding, 0), int(style.alignment), text);
}

StringGridDelegate::StringGridDelegate(StringGrid *grid) : QStyledItemDelegate(grid), m_grid(grid)
{
}

void StringGridDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                               const QModelIndex &index) const
{
    // Converts the model index to grid coordinates, as paintStyle and at expect.
    const int col = index.column() + 1, row = index.row() + 1;
    const CellStyle style = m_grid->paintStyle(col, row);
    const QRect rect = option.rect;
    const bool selected = option.state & QStyle::State_Selected;
    const QPalette &palette = option.palette;

    QColor background = style.background;
    // A style background wins over the selection highlight, so a selected cell with its own colour
    // does not change colour.
    if (!background.isValid())
        background = selected ? palette.color(QPalette::Highlight) : palette.color(QPalette::Base);
    painter->fillRect(rect, background);

    const QString &text = m_grid->m_model->at(col, row);
    // Check-box cells draw only the indicator, never their text.
    if (m_grid->m_model->isCheckColumn(col)) {
        QStyleOptionViewItem check(option);
        const QStyle *st = option.widget ? option.widget->style() : QApplication::style();
        const int w = st->pixelMetric(QStyle::PM_IndicatorWidth, &option, option.widget);
        const int h = st->pixelMetric(QStyle::PM_IndicatorHeight, &option, option.widget);
        // Centres an indicator of the style's size: a 13 x 13 indicator in QRect(0, 0, 64, 22),
        // whose center is (31, 10), starts at (25, 4).
        check.rect = QRect(rect.center().x() - w / 2, rect.center().y() - h / 2, w, h);
        // Clears the states copied from the view, so only the cell text sets on or off, and the
        // focus frame is drawn once below for the whole cell.
        check.state &= ~(QStyle::State_On | QStyle::State_Off | QStyle::State_HasFocus);
        const bool on = text == m_grid->m_model->columns[size_t(col - 1)].valueChecked;
        check.state |= on ? QStyle::State_On : QStyle::State_Off;
        st->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &check, painter, option.widget);
    } else if (!text.isEmpty()) {
        QColor colour = style.textColour;
        if (!colour.isValid())
            colour = selected ? palette.color(QPalette::HighlightedText)
                              : palette.color(QPalette::Text);
        painter->setFont(style.font);
        painter->setPen(colour);
        painter->drawText(rect.adjusted(textPadding, 0, -textPadding, 0), int(style.alignment),
                          text);
    }

    // Only the right and bottom edges are drawn; the neighbours draw the others, so each shared
    // edge is drawn once.
    if (m_grid->options().gridLines) {
        painter->setPen(m_grid->gridLineColour());
        painter->drawLine(rect.topRight(), rect.bottomRight());
        painter->drawLine(rect.bottomLeft(), rect.bottomRight());
    }
    if (option.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        focus.QStyleOption::operator=(option);
        // The frame is inset inside the grid lines on the right and bottom edges.
        focus.rect = rect.adjusted(1, 1, -2, -2);
        focus.backgroundColor = background;
        const QStyle *st = option.widget ? option.widget->style() : QApplication::style();
        st->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, option.widget);
    }
}

bool StringGridDelegate::editorEvent(QEvent *event, QAbstractItemModel *model,
                                     const QStyleOptionViewItem &option, const QModelIndex &index)
{
    const int col = index.column() + 1, row = index.row() + 1;
    // Only check columns get the custom handling; other cells keep the base delegate's editing.
    if (!m_grid->m_model->isCheckColumn(col))
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    // With editing off, check cells handle no event, so nothing toggles.
    if (!m_grid->editingEnabled())
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonRelease: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // A release outside the cell, after dragging off it, does not toggle.
        if (mouse->button() != Qt::LeftButton || !option.rect.contains(mouse->position().toPoint()))
            return false;
        m_grid->toggleCheck(col, row);
        return true;
    }
    case QEvent::MouseButtonDblClick:
        return true; // the release that follows toggles
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Only Space and Select toggle; other keys stay unhandled.
        if (key != Qt::Key_Space && key != Qt::Key_Select)
            return false;
        m_grid->toggleCheck(col, row);
        return true;
    }
    default:
        return false;
    }
}

StringGridHeader::StringGridHeader(Qt::Orientation orientation, StringGrid *grid)
    : QHeaderView(orientation, grid), m_grid(grid)
{
}

void StringGridHeader::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    const bool horizontal = orientation() == Qt::Horizontal;
    // Horizontal section i is title (i + 1, 0); vertical section i is row header (0, i + 1).
    const int col = horizontal ? logicalIndex + 1 : 0;
    const int row = horizontal ? 0 : logicalIndex + 1;
    // Sections with no cell behind them are left unpainted.
    if (!m_grid->m_model->contains(col, row))
        return;
    paintFixedCell(painter, rect, m_grid->m_model->at(col, row), m_grid->paintStyle(col, row),
                   this);
}

} // namespace platform
