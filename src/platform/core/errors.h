#pragma once

#include <stdexcept>
#include <string>

namespace platform {

// The error kinds that end a command. Each carries the text the error box
// shows; the handler guard (platform/guard.h) shows it and the program goes on.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A text that is not a number: "\"abc\" is an invalid float".
class ConversionError : public Error {
public:
    using Error::Error;
};

// An operation without a finite result.
class FloatError : public Error {
public:
    enum class Kind { DivisionByZero, InvalidOperation, Overflow };
    explicit FloatError(Kind kind);
    Kind kind() const { return m_kind; }

private:
    Kind m_kind;
};

// A grid cell or count outside the grid, or a refused change of its shape.
class GridError : public Error {
public:
    using Error::Error;
};

} // namespace platform
