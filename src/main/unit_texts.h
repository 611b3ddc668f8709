#pragma once

#include "platform/core/errors.h"
#include "platform/core/numbers.h"
#include "platform/utf8.h"

#include <QString>

#include <string>

// Field texts to numbers and numbers to cell texts, as the runs read and write
// them: the platform's conversions (and their errors) on QString.
namespace texts {

// The UTF-8 bytes of a text, as QString::toStdString gives them; the runs
// read tens of thousands of cells, which the platform copies straight.
inline std::string utf8(const QString &text)
{
    return platform::utf8(text);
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

// A typed or loaded text between double quotes in a message, cut after its
// first characters: a cell, a field or a file's value may hold megabytes.
inline QString quoted(const std::string &text)
{
    return QString::fromStdString(platform::quotedText(text));
}

inline QString quoted(const QString &text)
{
    return quoted(utf8(text));
}

} // namespace texts
