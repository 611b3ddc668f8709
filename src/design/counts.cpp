/*
 * Turns a count field's text into an int, ending with a conversion error that quotes the text when
 * it is negative or above kMaxCount.
 */
#include "design/counts.h"

#include "platform/core/errors.h"
#include "platform/core/numbers.h"

int parseCount(const std::string &text)
{
    const int n = platform::toInt(text); // "x" is an invalid integer
    // Tested before the upper bound, so "-5" gets the message asking for a whole number from 0 up.
    if (n < 0)
        throw platform::ConversionError(platform::quotedText(text) +
                                        " non è un numero valido: serve un intero da 0 in su");
    if (n > kMaxCount)
        throw platform::ConversionError(platform::quotedText(text) + " è troppo grande: al massimo " +
                                        std::to_string(kMaxCount));
    return n;
}
