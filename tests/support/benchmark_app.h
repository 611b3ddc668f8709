#pragma once

// What the window benchmarks share: the offscreen platform unless another is
// asked for, and the median of repeated timings.
#include <QByteArray>
#include <QtGlobal>
#include <algorithm>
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

} // namespace bench
