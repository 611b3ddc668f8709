#pragma once

#include "platform/core/numbers.h"

#include <QString>

// Field texts to numbers and numbers to cell texts, as the runs read and write
// them: the platform's conversions (and their errors) on QString.
namespace texts {

inline double number(const QString &text)
{
    return platform::toDouble(text.toStdString());
}

inline int integer(const QString &text)
{
    return platform::toInt(text.toStdString());
}

// Fixed-point with `decimals` decimals; more than ten integer digits turn to
// the general format, as the result cells show them.
inline QString fixed(double value, int decimals)
{
    return QString::fromStdString(platform::formatFixed(value, decimals, 10));
}

} // namespace texts
