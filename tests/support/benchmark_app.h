#pragma once

// What the window benchmarks share: the offscreen platform unless another is
// asked for, the median of repeated timings, and a bounded wait for a child.
#include <QByteArray>
#include <QProcess>
#include <QtGlobal>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace bench {

inline void offscreenUnlessSet()
{
    if (qgetenv("QT_QPA_PLATFORM").isEmpty())
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

inline double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Waits at most `minutes` for `process` to end; past that it is killed, and
// the message says so. True when it ended by itself.
inline bool endedWithin(QProcess &process, int minutes)
{
    if (process.waitForFinished(minutes * 60 * 1000))
        return process.exitStatus() == QProcess::NormalExit;
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished(10000);
        std::fprintf(stderr, "%s: still running after %d minutes, killed\n",
                     qPrintable(process.program()), minutes);
    }
    return false;
}

} // namespace bench
