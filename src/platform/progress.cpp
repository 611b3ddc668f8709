/*
 * Throttles a progress bar. step() sets the bar only when its percentage changes and at least 100
 * ms have passed; otherwise it keeps the value, and the destructor sets the last kept one.
 */
#include "platform/progress.h"

#include <QProgressBar>

namespace platform {

namespace {

constexpr qint64 kFrameMs = 100; // ten repaints a second at most

} // namespace

ProgressSteps::~ProgressSteps()
{
    if (m_pending)
        m_bar->setValue(m_value);
}

void ProgressSteps::step(int value, int maximum)
{
    if (!m_started || maximum != m_maximum) {
        m_bar->setMaximum(maximum);
        m_maximum = maximum;
        m_started = true;
        m_shown = -1;
    }
    const qint64 span = qint64(m_bar->maximum()) - m_bar->minimum();
    // With minimum 0, maximum 200 and value 50 this gives 25; an empty range falls back to the raw
    // value.
    const int shown = span > 0 ? int((qint64(value) - m_bar->minimum()) * 100 / span) : value;
    if (shown != m_shown && m_clock.elapsed() >= kFrameMs) {
        m_bar->setValue(value);
        m_shown = shown;
        m_pending = false;
        m_clock.start();
    } else {
        m_value = value;
        m_pending = true;
    }
}

} // namespace platform
