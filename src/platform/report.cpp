/*
 * Holds a report's state behind a private pointer. loadFromFile parses a template into a shared
 * immutable Template, prepare() lays it out with the added datasets into pages, and the page
 * accessors and paintPage read those pages. Each step clears the pages first and then sets or
 * clears the error text, so errorString() describes the last call.
 */
#include "platform/report.h"

#include "platform/guard.h"
#include "platform/report_p.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace platform {

using namespace report_detail;

Report::Report(const QString &name) : d(std::make_unique<Private>()) { d->name = name; }

Report::~Report() = default;

QString Report::name() const { return d->name; }

QString Report::errorString() const { return d->error; }

void Report::addDataset(ReportDataset *dataset)
{
    // Kept by identity: a program may add its datasets before it names them,
    // and two of them must never stand for one.
    if (!dataset || std::find(d->datasets.begin(), d->datasets.end(), dataset) != d->datasets.end())
        return;
    d->datasets.push_back(dataset);
}

bool Report::loadFromFile(const QString &fileName)
{
    // A failed load leaves no template, so a later prepare() cannot fill a stale one.
    d->tpl.reset();
    d->pages.clear();
    // Checked apart from open() so that a missing file gets its own message.
    if (!QFileInfo::exists(fileName)) {
        d->error = QStringLiteral("Modello non trovato: %1").arg(fileName);
        return false;
    }
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        d->error = QStringLiteral("Modello non leggibile: %1 (%2)").arg(fileName, file.errorString());
        return false;
    }
    const QByteArray data = file.readAll();
    // A read error after a successful open shows only in the file's error state.
    if (file.error() != QFileDevice::NoError) {
        d->error = QStringLiteral("Modello non leggibile: %1 (%2)").arg(fileName, file.errorString());
        return false;
    }
    Template tpl;
    if (const std::optional<QString> error = readTemplate(data, fileName, tpl)) {
        d->error = *error;
        return false;
    }
    // Shared and const, so the cache and every Report loading the same path hold one parsed
    // template.
    d->tpl = std::make_shared<const Template>(std::move(tpl));
    d->error.clear();
    return true;
}

bool Report::loadFromFile(const QString &fileName, ReportTemplates &templates)
{
    // The absolute path is the key, so "a.lrf" and "./a.lrf" find one entry; a failed load is
    // never stored and is tried again next time.
    const QString key = QFileInfo(fileName).absoluteFilePath();
    const auto found = templates.d->read.find(key);
    if (found != templates.d->read.end()) {
        d->tpl = found->second;
        d->pages.clear();
        d->error.clear();
        return true;
    }
    if (!loadFromFile(fileName))
        return false;
    templates.d->read.emplace(key, d->tpl);
    return true;
}

ReportTemplates::ReportTemplates() : d(std::make_unique<Private>()) {}

ReportTemplates::~ReportTemplates() = default;

bool Report::prepare()
{
    d->pages.clear();
    if (!d->tpl) {
        d->error = QStringLiteral("Nessun modello caricato per la relazione");
        return false;
    }
    try {
        // A handler that throws inside layOut ends the whole layout, and its exception's text
        // becomes the error.
        d->pages = layOut(*d->tpl, *this, d->datasets);
    } catch (...) {
        d->pages.clear();
        d->error = currentErrorText();
        return false;
    }
    d->error.clear();
    return true;
}

int Report::pageCount() const { return int(d->pages.size()); }

QSizeF Report::pageSize(int page) const
{
    // An out-of-range page gives an empty size rather than an error.
    if (page < 0 || page >= pageCount())
        return {};
    return d->pages[size_t(page)].size;
}

QSizeF Report::pageSizeMm(int page) const
{
    if (page < 0 || page >= pageCount())
        return {};
    return d->pages[size_t(page)].sizeMm;
}

void Report::paintPage(QPainter &painter, int page) const
{
    if (page < 0 || page >= pageCount())
        return;
    paint(painter, d->pages[size_t(page)]);
}

} // namespace platform
