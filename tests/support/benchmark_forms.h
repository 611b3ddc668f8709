#pragma once

// What the benchmarks of the main window share: answers that take every
// dialog as asked or count the boxes, the peak memory of the process, and the
// pile-cap and shallow-footing combinations they fill in.
#include "main/program.h"
#include "main/unit1.h"
#include "main/unit6.h"
#include "platform/ui.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <optional>

namespace bench {

// Prints every message, answers yes and gives `name` as the file to open
// or save.
class Answers : public platform::UserInterface {
public:
    QString name;
    int shown = 0;
    void showMessage(const QString &text) override
    {
        ++shown;
        std::printf("  message: %s\n", qPrintable(text.left(300)));
        std::fflush(stdout);
    }
    platform::ModalResult messageDialog(const QString &, const QString &, platform::MsgIcon,
                                        platform::MsgButtons) override
    {
        return platform::ModalResult::Yes;
    }
    void showError(const QString &text) override { showMessage(text); }
    std::optional<QString> openFileName(const QString &, const QString &) override { return name; }
    std::optional<QString> saveFileName(const QString &, const QString &) override { return name; }
};

// Saves the pile-cap project of a program just started as `name`.
inline bool saveDefaultPileCap(const QString &name)
{
    Answers answers;
    answers.name = name;
    platform::setUi(&answers);
    bool saved = false;
    {
        Session session;
        saved = session.windows().Form1->savePileCapProject();
    }
    platform::setUi(nullptr);
    return saved;
}

// Message boxes would stop the clock: count them instead.
class CountingUi : public platform::QtUserInterface {
public:
    int shown = 0;
    void showMessage(const QString &) override { ++shown; }
    void showError(const QString &) override { ++shown; }
};

// The peak of this process image alone: unlike ru_maxrss, VmHWM does not
// inherit the parent's peak across fork and exec.
inline double peakMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').front().toDouble() / 1024.0;
    return 0;
}

// A moment (two decimals, -100 to 100) that differs from row to row.
inline QString number(int r, int c)
{
    return QString::number(double((r * 7919 + c * 31) % 20001 - 10000) / 100.0, 'f', 2);
}

// Row `r` of a large pile-cap table: its 15 fields from column 1 on.
inline QStringList pileCapRow(int r)
{
    return {"0", QStringLiteral("comb %1").arg(r), "5.50", "-3.25",
            QString::number(8000 + r % 400) + ".00", number(r, 6), number(r, 7),
            r % 2 ? "SLU" : "SLV", "1.20", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00"};
}

// The shown main window on the page "SU PALI", a cap of 16 piles 12 m long
// with its combinations selected, and `rows` combinations typed in: a name,
// N, Mx, My, the kind and a factor, differing from row to row.
inline void showPileCap(TForm1 &form, int rows)
{
    form.show();
    form.PageControl1->setCurrentWidget(form.TabSheet1);
    QCoreApplication::processEvents();

    form.Cb_num_pali->setText(QStringLiteral("16"));
    form.Ed_Lpalo->setText(QStringLiteral("12"));
    form.CB_selezione->setChecked(true);
    form.Ed_num_comb->setText(QString::number(rows));
    form.Ed_num_combEditingDone(form.Ed_num_comb);
    platform::StringGrid *grid = form.StringGrid1;
    grid->beginUpdate();
    for (int r = 1; r <= rows; ++r) {
        const int v = (r * 7919) % 2001 - 1000;
        grid->setCell(2, r, QStringLiteral("C%1").arg(r));
        grid->setCell(5, r, QString::number(3000 + v));
        grid->setCell(6, r, QString::number(v / 2));
        grid->setCell(7, r, QString::number(-v / 3));
        grid->setCell(8, r, r % 2 ? QStringLiteral("SLU") : QStringLiteral("SLV"));
        grid->setCell(9, r, QStringLiteral("1.2"));
    }
    grid->endUpdate();
    QCoreApplication::processEvents();
}

// The shown main window with `rows` shallow-footing combinations, all of them
// processed, in the actual signs: the name `prefix` and the row number, loads
// differing from row to row, the kind `kind(r)`, a 2.5 x 2.2 x 0.6 m slab.
inline void showShallow(TForm1 &form, int rows, const QString &prefix, QString (*kind)(int))
{
    form.show();
    QCoreApplication::processEvents();
    form.windows.Form6->RadioButton3->setChecked(true);
    form.CB_processa->setChecked(true);

    platform::StringGrid *grid = form.StringGrid6;
    form.Ed_n_comb_superf->setText(QString::number(rows));
    form.Ed_n_comb_superfEditingDone(form.Ed_n_comb_superf);
    for (int r = 1; r <= rows; ++r) {
        const double fz = 800 + r % 400, mx = (r % 61) - 30, my = (r % 83) - 41;
        const QString cells[] = {prefix + QString::number(r), "5", "-3", QString::number(fz),
                                 QString::number(mx), QString::number(my), kind(r), "2.5", "2.2",
                                 "0.6"};
        for (int c = 0; c < 10; ++c)
            grid->setCell(c + 2, r, cells[c]);
    }
}

} // namespace bench
