#include "platform/core/fperror.h"

#include "platform/core/errors.h"

#include <cfenv>
#include <cmath>

namespace platform {

namespace {

constexpr int kWatched = FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW;

[[noreturn]] void fail(FloatError::Kind kind)
{
    // A stale flag must not fire again in a later, unrelated check.
    std::feclearexcept(kWatched);
    throw FloatError(kind);
}

} // namespace

FloatScope::FloatScope()
{
    clearFloatFlags();
}

void clearFloatFlags()
{
    std::feclearexcept(kWatched);
}

void checkFloatFlags()
{
    const int raised = std::fetestexcept(kWatched);
    if (raised == 0)
        return;
    // An invalid operation is usually the consequence of an earlier
    // infinity, so the division by zero is named first.
    if (raised & FE_DIVBYZERO)
        fail(FloatError::Kind::DivisionByZero);
    if (raised & FE_INVALID)
        fail(FloatError::Kind::InvalidOperation);
    fail(FloatError::Kind::Overflow);
}

double checked(double value)
{
    // The value itself is tested too: it catches what the flags may miss when
    // the compiler has folded or moved an operation.
    if (std::isnan(value))
        fail(FloatError::Kind::InvalidOperation);
    if (std::isinf(value)) {
        if (std::fetestexcept(FE_DIVBYZERO))
            fail(FloatError::Kind::DivisionByZero);
        fail(FloatError::Kind::Overflow);
    }
    checkFloatFlags();
    return value;
}

} // namespace platform
