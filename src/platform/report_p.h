#pragma once

#include "platform/report.h"

#include <QLineF>
#include <QXmlStreamReader>
#include <map>
#include <memory>
#include <optional>
#include <variant>

class QPrinter;

// What the report engine keeps: the template as read from the .lrf file and
// the prepared pages as display lists that every output paints.
namespace platform::report_detail {

// A view of the template (see report_format.h for the keys).
struct TemplateView {
    ReportView::Kind kind = ReportView::Kind::Memo;
    QString name;
    QRectF rect; // on its band
    QStringList lines;
    QFont font;
    QColor colour = Qt::black;
    Qt::Alignment align = Qt::AlignLeft;
    Qt::Alignment valign = Qt::AlignTop;
    bool wordWrap = false;
    int frameSides = 0; // FrameSide bits
    double frameWidth = 1;
    QColor frameColour = Qt::black;
    QColor fill; // invalid: no fill
    double penWidth = 1; // lines
};

enum FrameSide { Left = 1, Top = 2, Right = 4, Bottom = 8 };

struct TemplateBand {
    enum class Type { PageHeader, ReportTitle, MasterHeader, MasterData, ReportSummary, PageFooter };
    Type type = Type::ReportTitle;
    double height = 0;
    QString dataset;
    std::vector<TemplateView> views;
};

struct TemplatePage {
    QSizeF sizeMm{210, 297};
    double leftMargin = 10, topMargin = 10, rightMargin = 10, bottomMargin = 10; // mm
    std::vector<TemplateBand> bands;
};

struct Template {
    std::vector<TemplatePage> pages;
};

// Reads `data` (the bytes of `fileName`, named in the messages) into `out`;
// on failure returns the Italian reason.
std::optional<QString> readTemplate(const QByteArray &data, const QString &fileName, Template &out);

// Millimetres to page pixels (96 per inch).
inline double mmToPx(double mm) { return mm / 25.4 * 96.0; }

// The display list of a prepared page, in page pixels.
struct FillItem {
    QRectF rect;
    QColor colour;
};
struct TextItem {
    QRectF rect;
    QString text; // lines joined by '\n'
    QFont font;   // point size at 96 dots per inch
    QColor colour;
    int flags = 0; // Qt::AlignmentFlag | Qt::TextWordWrap
};
struct ImageItem {
    QRectF target; // already fitted into the view, proportions kept
    QImage image;
};
struct LineItem {
    QLineF line;
    double width = 1;
    QColor colour;
};
struct FrameItem {
    QRectF rect;
    int sides = 0;
    double width = 1;
    QColor colour;
};
using PageItem = std::variant<FillItem, TextItem, ImageItem, LineItem, FrameItem>;

struct PreparedPage {
    QSizeF size;   // pixels at zoom 1, whole numbers
    QSizeF sizeMm; // for PDF and printer pages
    std::vector<PageItem> items;
};

// Lays the template out into pages, calling the report's handlers. Throws
// whatever a handler throws, and std::runtime_error for a dataset that does
// not end or a band's dataset name that two datasets carry.
std::vector<PreparedPage> layOut(const Template &tpl, Report &report,
                                 const std::vector<ReportDataset *> &datasets);

// Paints `page` (page pixels) on `painter`, whose transform maps page pixels
// to the device. The caller paints the white background. Only the items whose
// ink may reach `visible` (page pixels) are painted, when it is not null.
void paint(QPainter &painter, const PreparedPage &page, const QRectF &visible = QRectF());

// Where painting `item` may leave ink, in page pixels.
QRectF inkRect(const PageItem &item);

// "dir/12_cstm_.jpg", 2 -> "dir/12_cstm__2.jpg" (page numbers from 1; page 1
// keeps the name).
QString pageFileName(const QString &fileName, int pageNumber);

inline QString noPagesText()
{
    return QStringLiteral("Nessuna pagina: la relazione non è stata preparata");
}

// How prepared pages go to JPEG images, as OnExportFilterSetup set it.
struct JpegSettings {
    double zoom = 1;
    int quality = 75;
    std::vector<QSize> sizes; // of each page's image, in pixels
};

// Asks `report`'s OnExportFilterSetup for the settings of `pages` and checks
// them; on failure returns the Italian reason (the handler's own, when it throws).
std::optional<QString> jpegSettings(Report &report, const std::vector<PreparedPage> &pages,
                                    JpegSettings &out);

// The largest rows a dataset may give before the engine stops it.
inline constexpr int kMaxDatasetRows = 100000;
// The largest side of an exported page image, in pixels.
inline constexpr int kMaxImageSide = 20000;

} // namespace platform::report_detail

namespace platform {

struct Report::Private {
    QString name;
    std::shared_ptr<const report_detail::Template> tpl; // shared with the run's ReportTemplates
    std::vector<report_detail::PreparedPage> pages;
    std::vector<ReportDataset *> datasets;
    QString error;
};

struct ReportTemplates::Private {
    std::map<QString, std::shared_ptr<const report_detail::Template>> read; // by absolute path
};

} // namespace platform
