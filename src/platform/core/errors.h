#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace platform {

// The error kinds that end a command. Each carries the text the error box
// shows; the handler guard (platform/guard.h) shows it and the program goes on.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// `text` between double quotes for a message, cut after its first
// kQuotedLength characters with "…": a message quotes a damaged file's text,
// which may be megabytes long. A cut never splits a UTF-8 sequence.
inline constexpr std::size_t kQuotedLength = 60;
std::string quotedText(std::string_view text);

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

// A component stream (a project file's records) that cannot be read, or a
// record that cannot be written. The message is in Italian and, for reading,
// names the record and the byte where the fault lies.
class ComponentStreamError : public Error {
public:
    static constexpr std::size_t noOffset = static_cast<std::size_t>(-1);
    explicit ComponentStreamError(const std::string &message, std::size_t offset = noOffset)
        : Error(message), m_offset(offset)
    {
    }
    std::size_t offset() const { return m_offset; } // noOffset when writing

private:
    std::size_t m_offset;
};

} // namespace platform
