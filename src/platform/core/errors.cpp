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
    return "Invalid floating point operation";
}

} // namespace

FloatError::FloatError(Kind kind) : Error(floatMessage(kind)), m_kind(kind) {}

} // namespace platform
