/*
 * Builds the texts that errors carry: a fixed message for each floating-point error kind, and a
 * quoted copy of arbitrary text that is cut to a bounded length.
 */
#include "platform/core/errors.h"

namespace platform {

namespace {

const char *floatMessage(FloatError::Kind kind)
{
    switch (kind) {
    case FloatError::Kind::DivisionByZero:
        return "Floating point division by zero";
    case FloatError::Kind::InvalidOperation:
        return "Invalid floating point operation";
    case FloatError::Kind::Overflow:
        return "Floating point overflow";
    }
    // Reached only for a Kind value outside the three enumerators, such as one cast from an
    // integer.
    return "Invalid floating point operation";
}

} // namespace

std::string quotedText(std::string_view text)
{
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A character starts at every byte that is not a continuation byte.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80)
            continue;
        // A 61-character text reaches this test at the first byte of its 61st character, with the
        // count at 60. The first 60 characters are kept whole, and the ellipsis is added.
        if (characters == kQuotedLength)
            return "\"" + std::string(text.substr(0, i)) + "…\"";
        ++characters;
    }
    return "\"" + std::string(text) + "\"";
}

FloatError::FloatError(Kind kind) : Error(floatMessage(kind)), m_kind(kind) {}

} // namespace platform
