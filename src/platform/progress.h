#pragma once

#include <QElapsedTimer>

class QProgressBar;

namespace platform {

// Steps a progress bar through a long loop. The bar is set only when the
// percentage it shows changes: set at every step, it measured and repainted
// its text each time, which cost more than the steps themselves. Each set
// repaints the window at once, so it is also set no more often than the eye
// follows. The last step asked for is set when the steps end, so the bar is
// left exactly where setting every step would leave it.
class ProgressSteps {
public:
    explicit ProgressSteps(QProgressBar *bar) : m_bar(bar) { m_clock.start(); }
    ~ProgressSteps();
    ProgressSteps(const ProgressSteps &) = delete;
    ProgressSteps &operator=(const ProgressSteps &) = delete;

    void step(int value, int maximum);

private:
    QProgressBar *m_bar;
    int m_value = 0;
    int m_maximum = 0;
    int m_shown = -1; // the percentage last set
    bool m_started = false;
    bool m_pending = false;
    QElapsedTimer m_clock; // since the bar was last set
};

} // namespace platform
