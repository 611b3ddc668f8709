#pragma once

#include <string>

// The values a typed quantity can physically take: a length is not negative,
// a size is above zero, a friction angle lies below 90°. Loads, moments,
// eccentricities and rotations have no range: their sign is their meaning.
struct Range {
    enum class Bound { None, Inclusive, Exclusive };
    Bound lowKind = Bound::None;
    double low = 0;
    Bound highKind = Bound::None;
    double high = 0;

    bool contains(double value) const;
    // "≥ 0", "> 0", "≥ 0 e < 90"
    std::string text() const;
};

Range atLeast(double low);
Range above(double low);
Range between(double low, double high);        // low ≤ v ≤ high
Range fromBelow(double low, double highOpen);  // low ≤ v < high
Range openBetween(double lowOpen, double highOpen);

// "h riporto [m] deve essere ≥ 0 (pagina SUPERFICIALE)"
std::string rangeMessage(const std::string &field, const std::string &window, const Range &range);
