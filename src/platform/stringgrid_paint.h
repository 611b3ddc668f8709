#pragma once

#include "platform/stringgrid.h"

#include <QHeaderView>
#include <QStyledItemDelegate>

// How a StringGrid draws its cells: the body through the delegate, the
// fixed cells through its own header views and the corner. Every cell asks
// the grid for its style right before it is drawn, so nothing goes stale.
namespace platform {

// Draws a fixed cell (a title, a row header or the corner) on `widget`.
void paintFixedCell(QPainter *painter, const QRect &rect, const QString &text,
                    const CellStyle &style, const QWidget *widget);

class StringGridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit StringGridDelegate(StringGrid *grid);
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    // Check-box cells toggle on a click anywhere in the cell and on Space.
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

private:
    StringGrid *m_grid;
};

class StringGridHeader : public QHeaderView {
    Q_OBJECT
public:
    StringGridHeader(Qt::Orientation orientation, StringGrid *grid);

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;

private:
    StringGrid *m_grid;
};

} // namespace platform
