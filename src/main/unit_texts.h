#pragma once

#include "platform/core/numbers.h"

#include <QString>

#include <string>

// Field texts to numbers and numbers to cell texts, as the runs read and write
// them: the platform's conversions (and their errors) on QString.
namespace texts {

// The UTF-8 bytes of a text, as QString::toStdString gives them. The runs
// read tens of thousands of cells, nearly all short and plain ASCII: those are
// copied straight into the string (no heap up to its inline size) instead of
// going through a temporary byte array; any other text takes Qt's conversion.
inline std::string utf8(const QString &text)
{
    const QChar *units = text.constData();
    std::string bytes(std::size_t(text.size()), '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (units[i].unicode() >= 0x80)
            return text.toStdString();
        bytes[i] = char(units[i].unicode());
    }
    return bytes;
}

inline double number(const QString &text)
{
    return platform::toDouble(utf8(text));
}

inline int integer(const QString &text)
{
    return platform::toInt(utf8(text));
}

// Fixed-point with `decimals` decimals; more than ten integer digits turn to
// the general format, as the result cells show them.
inline QString fixed(double value, int decimals)
{
    return QString::fromStdString(platform::formatFixed(value, decimals, 10));
}

} // namespace texts
