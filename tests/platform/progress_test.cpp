#include "platform/progress.h"

#include <QProgressBar>
#include <QSignalSpy>
#include <QTest>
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

// Steps that leave the percentage where it is set nothing, however slowly
// they come; only the last one is set when the steps end.
TEST(ProgressSteps, AStepThatShowsNoChangeIsNotSet)
{
    QProgressBar bar;
    QSignalSpy sets(&bar, &QProgressBar::valueChanged);
    {
        ProgressSteps steps(&bar);
        steps.step(1, 1000);
        for (int v = 2; v <= 4; ++v) {
            QTest::qWait(120); // past the repaint interval
            steps.step(v, 1000); // still 0 %
        }
        EXPECT_EQ(sets.count(), 1);
    }
    EXPECT_EQ(sets.count(), 2);
    EXPECT_EQ(bar.value(), 4);
}

// Steps that each change the percentage but come faster than the eye
// follows are not each set.
TEST(ProgressSteps, StepsFasterThanTheEyeAreNotEachSet)
{
    QProgressBar bar;
    QSignalSpy sets(&bar, &QProgressBar::valueChanged);
    {
        ProgressSteps steps(&bar);
        for (int v = 1; v <= 100; ++v)
            steps.step(v, 100);
    }
    // A hundred steps take far less than a tenth of a second; a slow machine
    // may cross one or two intervals.
    EXPECT_LE(sets.count(), 5);
    EXPECT_EQ(bar.value(), 100);
}

} // namespace
