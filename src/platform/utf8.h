#pragma once

#include <QString>

#include <string>
#include <string_view>

// The UTF-8 bytes of texts read by the thousand (grid cells): nearly all are
// short plain ASCII, copied straight instead of through a temporary byte
// array; any other text takes Qt's own conversion, so the bytes are the same.
namespace platform {

inline bool isAscii(const QString &text)
{
    const char16_t *units = reinterpret_cast<const char16_t *>(text.utf16());
    for (qsizetype i = 0; i < text.size(); ++i)
        if (units[i] >= 0x80)
            return false;
    return true;
}

// The bytes in `buffer`, which keeps its capacity from one text to the next.
inline std::string_view utf8(const QString &text, std::string &buffer)
{
    const char16_t *units = reinterpret_cast<const char16_t *>(text.utf16());
    buffer.resize(std::size_t(text.size()));
    for (std::size_t i = 0; i < buffer.size(); ++i) {
        if (units[i] >= 0x80) {
            const QByteArray bytes = text.toUtf8();
            buffer.assign(bytes.constData(), std::size_t(bytes.size()));
            break;
        }
        buffer[i] = char(units[i]);
    }
    return buffer;
}

// As QString::toStdString gives them.
inline std::string utf8(const QString &text)
{
    std::string bytes;
    utf8(text, bytes);
    return bytes;
}

} // namespace platform
