/*
 * Checks values against optional lower and upper bounds and turns a range into the Italian text
 * used in error messages. Each bound is tested only when its kind is set, so a None bound accepts
 * every number. The factory functions fill the aggregate in member order and leave an unused
 * bound's value at 0. rangeMessage joins the field name, the range text and the window name.
 */
#include "design/ranges.h"

#include "platform/core/numbers.h"

bool Range::contains(double value) const
{
    // NaN lies in no range.
    if (!(value == value))
        return false;
    // The negated comparisons also reject infinities lying outside a finite bound, such as -inf
    // against atLeast(0).
    if (lowKind == Bound::Inclusive && !(value >= low))
        return false;
    if (lowKind == Bound::Exclusive && !(value > low))
        return false;
    if (highKind == Bound::Inclusive && !(value <= high))
        return false;
    if (highKind == Bound::Exclusive && !(value < high))
        return false;
    return true;
}

std::string Range::text() const
{
    const auto bound = [](const char *sign, double v) {
        return std::string(sign) + " " + platform::formatGeneral(v, '.');
    };
    std::string lower, upper;
    if (lowKind == Bound::Inclusive)
        lower = bound("≥", low);
    if (lowKind == Bound::Exclusive)
        lower = bound(">", low);
    if (highKind == Bound::Inclusive)
        upper = bound("≤", high);
    if (highKind == Bound::Exclusive)
        upper = bound("<", high);
    // With only an upper bound the text is that bound alone. A range with no bound at all gives
    // empty text.
    if (lower.empty())
        return upper;
    // between(0, 90) joins both bounds with " e ", as in "≥ 0 e ≤ 90".
    return upper.empty() ? lower : lower + " e " + upper;
}

Range atLeast(double low)
{
    return {Range::Bound::Inclusive, low, Range::Bound::None, 0};
}

Range above(double low)
{
    return {Range::Bound::Exclusive, low, Range::Bound::None, 0};
}

Range between(double low, double high)
{
    return {Range::Bound::Inclusive, low, Range::Bound::Inclusive, high};
}

Range fromBelow(double low, double highOpen)
{
    return {Range::Bound::Inclusive, low, Range::Bound::Exclusive, highOpen};
}

Range openBetween(double lowOpen, double highOpen)
{
    return {Range::Bound::Exclusive, lowOpen, Range::Bound::Exclusive, highOpen};
}

std::string rangeMessage(const std::string &field, const std::string &window, const Range &range)
{
    return field + " deve essere " + range.text() + " (" + window + ")";
}
