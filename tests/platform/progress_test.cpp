#include "platform/progress.h"

#include <QProgressBar>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <algorithm>

using platform::ProgressSteps;

namespace {

// A long loop steps the bar only when its percentage shows a change, and
// leaves it on the last step asked for, wherever the loop stops.
TEST(ProgressSteps, FewSetsAndTheLastStepKept)
{
    const struct {
        int maximum, last;
    } cases[] = {{50000, 50000}, {50000, 1234}, {7, 7}, {0, 0}, {100, 1}};
    for (const auto &c : cases) {
        QProgressBar bar;
        QSignalSpy sets(&bar, &QProgressBar::valueChanged);
        {
            ProgressSteps steps(&bar);
            for (int v = 1; v <= c.last; ++v)
                steps.step(v, c.maximum);
        }
        EXPECT_EQ(bar.maximum(), c.last > 0 ? c.maximum : 100) << c.maximum;
        if (c.last > 0) {
            EXPECT_EQ(bar.value(), std::min(c.last, c.maximum)) << c.maximum << " " << c.last;
        }
        EXPECT_LE(sets.count(), 102) << c.maximum;
    }
}

} // namespace
