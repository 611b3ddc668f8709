#pragma once

#include <string>

// Numbers as text, with one process-wide pair of separators. Until a design
// run sets '.' and ',' they are the user's locale's (set at start-up by the
// widget layer); parsing and formatting always use the ones in force.
namespace platform {

struct FormatSettings {
    char decimalSeparator = '.';
    char thousandSeparator = ',';
};

const FormatSettings &formatSettings();
void setFormatSettings(char decimalSeparator, char thousandSeparator);

// Text to number. Leading and trailing blanks are ignored; the decimal
// separator in force is the only one accepted; an exponent (e/E) is allowed;
// no thousands separator. Failure throws ConversionError with the message
// "\"<text>\" is an invalid float" (resp. "... is an invalid integer").
double toDouble(const std::string &text);
bool tryToDouble(const std::string &text, double &value);
// The same with a separator of the caller's, whatever the one in force: for
// files whose format fixes it.
bool tryToDouble(const std::string &text, double &value, char decimalSeparator);
int toInt(const std::string &text);            // 32-bit, decimal (and $hex)
bool tryToInt(const std::string &text, int &value);

// Fixed-point text with `decimals` (0 and up) decimals, the decimal separator
// in force and no thousands separator. Values with more than `precision`
// integer digits are written in the general format instead. Halves (exact
// binary halves of the stored value) round away from zero.
std::string formatFixed(double value, int decimals, int precision = 15);

// Pattern formatting for the patterns "0", "0.0", "0.00" (and "0.000"):
// the same rounding as formatFixed.
std::string formatPattern(const std::string &pattern, double value);

// General format: up to 15 significant digits, shortest form, no trailing
// zeros; plain notation for ordinary magnitudes, exponent form otherwise.
std::string formatGeneral(double value);
std::string formatGeneral(double value, char decimalSeparator);

// Plain decimal integer.
std::string formatInt(long long value);

} // namespace platform
