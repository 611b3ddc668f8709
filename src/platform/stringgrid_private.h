#pragma once

// Internals shared by the StringGrid sources.
#include "platform/colour.h"
#include "platform/stringgrid.h"

#include <QAbstractButton>
#include <QPointer>

namespace platform {

class StringGridDelegate;
class StringGridHeader;

namespace stringgrid_detail {
struct Counter {
    explicit Counter(int &n) : n(n) { ++n; }
    ~Counter() { --n; }
    int &n;
};

inline QString cellText(int col, int row)
{
    return QStringLiteral("Grid index out of range: cell [col %1, row %2]").arg(col).arg(row);
}
} // namespace stringgrid_detail

struct StringGrid::Private {
    StringGridHeader *columnHeader = nullptr;
    StringGridHeader *rowHeader = nullptr;
    QAbstractButton *corner = nullptr;
    GridOptions options;
    QColor gridLine = fromBgr(bgr::silver);
    int rowHeight = 22;
    int fixedColWidth = 64;
    SortOrder sortOrder = SortOrder::Ascending;
    int sortColumn = -1;
    int batch = 0;      // inside a user action: report the selection once at its end
    int quiet = 0;      // shape changes: no selection report at all
    int updateLock = 0; // beginUpdate/endUpdate
    GridRect lastReported;
    bool paintErrorShown = false;
    bool pressRefused = false; // OnSelectCell refused the press: its release does nothing
    // The widget shown over a cell by OnSelectEditor, and where it came from.
    QPointer<QWidget> editor;
    QPointer<QWidget> editorHome;
    QPersistentModelIndex editorIndex;
    QList<QPointer<QWidget>> editorWatched;
};

// Runs a user action; OnSelection fires once afterwards if the selection changed.
template <class F> void StringGrid::batched(F &&f)
{
    {
        stringgrid_detail::Counter c(d->batch);
        f();
    }
    reportSelection();
}

// Runs a change of shape or order; the selection it leaves is taken silently.
template <class F> void StringGrid::quietly(F &&f)
{
    {
        stringgrid_detail::Counter c(d->quiet);
        hideCustomEditor();
        f();
        ensureCurrent();
    }
    d->lastReported = selection();
}

} // namespace platform
