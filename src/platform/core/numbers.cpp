#include "platform/core/numbers.h"

#include "platform/core/errors.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <system_error>

// Number texts are built with std::to_chars / std::from_chars: they ignore the
// C locale (which the widget toolkit sets from the user's environment) and
// touch no floating-point flag, so a conversion inside a checked computation
// cannot raise a false floating-point error.
namespace platform {

namespace {

FormatSettings g_settings;

constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                             1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                             1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int kMaxPow10 = 22;
constexpr int kGeneralDigits = 15;

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

bool parseFloat(std::string_view text, double &value, char separator)
{
    const std::string_view s = trimmed(text);
    // The accepted shape is checked here and handed on in from_chars' own
    // spelling ('.' separator, no '+'), which also keeps "inf" and "nan" out.
    std::string plain;
    plain.reserve(s.size());
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        if (s[i] == '-')
            plain += '-';
        ++i;
    }
    int digits = 0;
    for (; i < s.size() && isDigit(s[i]); ++i, ++digits)
        plain += s[i];
    if (i < s.size() && s[i] == separator) {
        plain += '.';
        for (++i; i < s.size() && isDigit(s[i]); ++i, ++digits)
            plain += s[i];
    }
    if (digits == 0)
        return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        plain += 'e';
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-'))
            plain += s[i++];
        int exponentDigits = 0;
        for (; i < s.size() && isDigit(s[i]); ++i, ++exponentDigits)
            plain += s[i];
        if (exponentDigits == 0)
            return false;
    }
    if (i != s.size())
        return false;
    double parsed = 0;
    const char *end = plain.data() + plain.size();
    const auto result = std::from_chars(plain.data(), end, parsed);
    if (result.ec != std::errc() || result.ptr != end)
        return false; // out of the double's range (either way) lands here
    value = parsed;
    return true;
}

int hexValue(char c)
{
    if (isDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool parseInt(std::string_view text, int &value)
{
    const std::string_view s = trimmed(text);
    std::size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    std::int64_t magnitude = 0;
    if (i < s.size() && s[i] == '$') {
        // Hexadecimal spells the 32-bit pattern: "$FFFFFFFF" is -1.
        ++i;
        if (i == s.size())
            return false;
        std::uint64_t bits = 0;
        for (; i < s.size(); ++i) {
            const int h = hexValue(s[i]);
            if (h < 0)
                return false;
            bits = bits * 16 + static_cast<unsigned>(h);
            if (bits > 0xFFFFFFFFu)
                return false;
        }
        magnitude = static_cast<std::int32_t>(static_cast<std::uint32_t>(bits));
    } else {
        if (i == s.size())
            return false;
        for (; i < s.size(); ++i) {
            if (!isDigit(s[i]))
                return false;
            magnitude = magnitude * 10 + (s[i] - '0');
            if (magnitude > 2147483648LL)
                return false;
        }
    }
    const std::int64_t result = negative ? -magnitude : magnitude;
    if (result < INT32_MIN || result > INT32_MAX)
        return false;
    value = static_cast<int>(result);
    return true;
}

std::string toChars(double a, std::chars_format format, int digits)
{
    char buffer[128];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, a, format, digits);
    if (result.ec == std::errc())
        return std::string(buffer, result.ptr);
    std::string big(static_cast<std::size_t>(digits) + 400, '\0');
    result = std::to_chars(big.data(), big.data() + big.size(), a, format, digits);
    big.resize(static_cast<std::size_t>(result.ptr - big.data()));
    return big;
}

// Binary digits after the point in the exact value of `a` (finite, > 0);
// zero or negative when `a` is a whole number.
int fractionalBits(double a)
{
    int exponent = 0;
    const double mantissa = std::frexp(a, &exponent); // a = mantissa * 2^exponent
    const auto bits = static_cast<std::uint64_t>(std::ldexp(mantissa, 53));
    return 53 - exponent - std::countr_zero(bits);
}

// Whether `a` (finite, >= 0) lies exactly halfway between two multiples of
// 10^-decimals (`decimals` may be negative). Such a value is m * 2^-(d+1)
// with m odd, or, for whole numbers, one whose odd part holds 5^(k+1).
bool isHalfway(double a, int decimals)
{
    if (a == 0)
        return false;
    if (decimals >= 0)
        return fractionalBits(a) == decimals + 1;
    const int k = -decimals - 1; // the deciding digit stands for 10^k
    if (k + 1 > kMaxPow10)
        return false; // 5^23 exceeds any 53-bit odd part
    return std::fmod(a, kPow10[k + 1]) == 5 * kPow10[k];
}

// Adds one unit in the last place of a digit string (a '.' is skipped).
void incrementDigits(std::string &digits)
{
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it == '.')
            continue;
        if (*it != '9') {
            ++*it;
            return;
        }
        *it = '0';
    }
    digits.insert(digits.begin(), '1');
}

// `a` (finite, >= 0) with `decimals` decimals and '.', halves away from zero.
std::string fixedText(double a, int decimals)
{
    if (!isHalfway(a, decimals))
        return toChars(a, std::chars_format::fixed, decimals);
    // to_chars settles a tie to even; the exact value has one digit more (a
    // 5), so drop it and round up.
    std::string text = toChars(a, std::chars_format::fixed, decimals + 1);
    text.pop_back();
    if (text.back() == '.')
        text.pop_back();
    incrementDigits(text);
    return text;
}

std::string nonFiniteText(double value)
{
    if (std::isnan(value))
        return "Nan";
    return value > 0 ? "+Inf" : "-Inf";
}

// Significant digits of `a` (finite, > 0) rounded half away from zero to
// `precision` digits, and the decimal exponent of the first one.
void significantDigits(double a, int precision, std::string &digits, int &exponent)
{
    const std::string text = toChars(a, std::chars_format::scientific, precision - 1);
    const std::size_t e = text.find('e');
    digits.clear();
    for (std::size_t i = 0; i < e; ++i)
        if (text[i] != '.')
            digits += text[i];
    exponent = std::atoi(text.c_str() + e + 1);

    const int decimals = precision - 1 - exponent;
    if (!isHalfway(a, decimals))
        return;
    // The exact expansion ends with the deciding 5 (and zeros for whole
    // numbers): keep `precision` digits of it and round up.
    std::string exact = toChars(a, std::chars_format::fixed, std::max(decimals + 1, 0));
    std::erase(exact, '.');
    exact.erase(0, exact.find_first_not_of('0'));
    digits = exact.substr(0, static_cast<std::size_t>(precision));
    incrementDigits(digits);
    if (digits.size() > static_cast<std::size_t>(precision)) {
        digits.pop_back();
        ++exponent;
    }
}

std::string generalText(double value, int precision, char separator)
{
    if (!std::isfinite(value))
        return nonFiniteText(value);
    if (value == 0)
        return "0";
    std::string digits;
    int exponent = 0;
    significantDigits(std::fabs(value), precision, digits, exponent);
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    std::string text = value < 0 ? "-" : "";
    if (exponent >= -5 && exponent < precision) {
        if (exponent >= 0) {
            const auto whole = static_cast<std::size_t>(exponent) + 1;
            if (digits.size() <= whole) {
                text += digits;
                text.append(whole - digits.size(), '0');
            } else {
                text += digits.substr(0, whole);
                text += separator;
                text += digits.substr(whole);
            }
        } else {
            text += '0';
            text += separator;
            text.append(static_cast<std::size_t>(-exponent - 1), '0');
            text += digits;
        }
        return text;
    }
    text += digits[0];
    if (digits.size() > 1) {
        text += separator;
        text += digits.substr(1);
    }
    text += 'E';
    text += std::to_string(exponent);
    return text;
}

} // namespace

const FormatSettings &formatSettings()
{
    return g_settings;
}

void setFormatSettings(char decimalSeparator, char thousandSeparator)
{
    g_settings.decimalSeparator = decimalSeparator;
    g_settings.thousandSeparator = thousandSeparator;
}

double toDouble(const std::string &text)
{
    double value = 0;
    if (!parseFloat(text, value, g_settings.decimalSeparator))
        throw ConversionError(quotedText(text) + " is an invalid float");
    return value;
}

bool tryToDouble(const std::string &text, double &value)
{
    return parseFloat(text, value, g_settings.decimalSeparator);
}

bool tryToDouble(const std::string &text, double &value, char decimalSeparator)
{
    return parseFloat(text, value, decimalSeparator);
}

int toInt(const std::string &text)
{
    int value = 0;
    if (!parseInt(text, value))
        throw ConversionError(quotedText(text) + " is an invalid integer");
    return value;
}

bool tryToInt(const std::string &text, int &value)
{
    return parseInt(text, value);
}

std::string formatFixed(double value, int decimals, int precision)
{
    if (!std::isfinite(value))
        return nonFiniteText(value);
    decimals = std::max(decimals, 0);
    precision = std::clamp(precision, 1, kMaxPow10 - 1);
    const double a = std::fabs(value);
    if (a >= kPow10[precision]) // more whole digits than `precision`
        return generalText(value, precision, g_settings.decimalSeparator);

    std::string text = fixedText(a, decimals);
    const std::size_t point = text.find('.');
    const std::size_t whole = point == std::string::npos ? text.size() : point;
    if (whole > static_cast<std::size_t>(precision)) // rounding added a digit
        return generalText(value, precision, g_settings.decimalSeparator);
    if (point != std::string::npos)
        text[point] = g_settings.decimalSeparator;
    // A result that rounds to zero carries no sign.
    if (std::signbit(value) && text.find_first_of("123456789") != std::string::npos)
        text.insert(text.begin(), '-');
    return text;
}

std::string formatPattern(const std::string &pattern, double value)
{
    static const std::string patterns[] = {"0", "0.0", "0.00", "0.000"};
    for (int decimals = 0; decimals < 4; ++decimals)
        if (pattern == patterns[decimals])
            return formatFixed(value, decimals);
    throw Error("Number pattern \"" + pattern + "\" is not supported");
}

std::string formatGeneral(double value)
{
    return generalText(value, kGeneralDigits, g_settings.decimalSeparator);
}

std::string formatGeneral(double value, char decimalSeparator)
{
    return generalText(value, kGeneralDigits, decimalSeparator);
}

std::string formatInt(long long value)
{
    return std::to_string(value);
}

} // namespace platform
