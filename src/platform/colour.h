#pragma once

#include <QColor>

namespace platform {

// Colours are given as the values $00BBGGRR of the original data, blue in
// the high byte: fromBgr(0xFF0000) is blue, fromBgr(0x0000FF) red.
constexpr QRgb rgbFromBgr(unsigned bgr)
{
    return qRgb(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}
inline QColor fromBgr(unsigned bgr) { return QColor(rgbFromBgr(bgr)); }
inline unsigned toBgr(const QColor &c)
{
    return unsigned(c.red()) | (unsigned(c.green()) << 8) | (unsigned(c.blue()) << 16);
}

// Named colours used by the windows, as $00BBGGRR values.
namespace bgr {
constexpr unsigned black = 0x000000;
constexpr unsigned red = 0x0000FF;
constexpr unsigned blue = 0xFF0000;
constexpr unsigned green = 0x008000;
constexpr unsigned yellow = 0x00FFFF;
constexpr unsigned aqua = 0xFFFF00;
constexpr unsigned silver = 0xC0C0C0;
constexpr unsigned white = 0xFFFFFF;
constexpr unsigned skyBlue = 0xF0CAA6;
constexpr unsigned scrollBar = 0xC8C8C8; // the system's scroll-bar grey
} // namespace bgr

} // namespace platform
