#pragma once

// Floating-point checks. A computation that produces no finite number must
// stop with the platform's floating-point error instead of carrying an
// infinity or NaN on. The engineering code brackets a computation with a
// FloatScope and passes each stored result through checked(); nothing wraps
// the individual operators.
namespace platform {

// Clears the floating-point exception flags on construction, so a later
// check sees only what happened inside the scope.
class FloatScope {
public:
    FloatScope();
};

// Throws FloatError if `value` is not finite, or if a division by zero, an
// invalid operation or an overflow was flagged since the last clear. The
// message is "Floating point division by zero", "Invalid floating point
// operation" or "Floating point overflow". Returns `value` otherwise.
double checked(double value);

// The same test on the flags alone.
void checkFloatFlags();
void clearFloatFlags();

} // namespace platform
