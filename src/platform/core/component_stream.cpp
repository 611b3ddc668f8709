/*
 * Each factory sets the kind plus only the fields that kind uses, and equality compares just those
 * fields. Integers carry the byte width they were stored in: fromInteger picks the smallest width,
 * and comparison treats a zero width as that smallest one. Extended values keep their ten stored
 * bytes next to a rounded double, so they round-trip exactly. Text moves between UTF-16 and UTF-8
 * one code point at a time, with nextCodePoint decoding and appendUtf8 encoding, and a broken or
 * unpaired unit is replaced rather than rejected.
 */
#include "platform/core/component_stream.h"

#include <bit>
#include <cmath>
#include <utility>

// The data model of a record: building values, comparing them, finding a
// property, and the two encodings the stream borrows (the 80-bit float and
// UTF-16).
namespace platform::stream {

namespace {

// Narrowest signed width: 127 needs 1 byte, 128 and -129 need 2, and 40000 needs 4.
int smallestWidth(std::int64_t v)
{
    if (v >= INT8_MIN && v <= INT8_MAX)
        return 1;
    if (v >= INT16_MIN && v <= INT16_MAX)
        return 2;
    if (v >= INT32_MIN && v <= INT32_MAX)
        return 4;
    return 8;
}

int effectiveWidth(const Value &v)
{
    // A QWord is always 8 bytes. A width of 0 means the smallest that fits, so a hand-built value
    // with width 0 and integer 5 equals fromInteger(5), which has width 1.
    if (v.qword)
        return 8;
    return v.width == 0 ? smallestWidth(v.integer) : v.width;
}

constexpr char32_t kReplacement = 0xFFFD;

// Encodes by range; for example U+00E9 becomes the two bytes C3 A9. Its callers here pass only
// valid code points or U+FFFD.
void appendUtf8(std::string &out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// One code point from `text` at `i` (advanced past it); a broken sequence
// yields U+FFFD and skips one byte.
char32_t nextCodePoint(std::string_view text, std::size_t &i)
{
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    int extra = 0;
    char32_t c = 0;
    char32_t least = 0;
    // Lead bytes C0, C1 and F5 to FF can only start overlong or out-of-range sequences, and 80 to
    // BF are continuations, so all of them fall to the replacement.
    if (lead >= 0xC2 && lead <= 0xDF) {
        extra = 1, c = lead & 0x1F, least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        extra = 2, c = lead & 0x0F, least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        extra = 3, c = lead & 0x07, least = 0x10000;
    } else {
        ++i;
        return kReplacement;
    }
    // Fewer than extra + 1 bytes left, so a lone C3 at the end gives U+FFFD.
    if (text.size() - i <= static_cast<std::size_t>(extra)) {
        ++i;
        return kReplacement;
    }
    for (int k = 1; k <= extra; ++k) {
        const unsigned char b = byte(i + k);
        if ((b & 0xC0) != 0x80) {
            ++i;
            return kReplacement;
        }
        c = (c << 6) | (b & 0x3F);
    }
    // Rejects overlong forms such as E0 80 80, which decodes to 0 (below 0x800), values past
    // U+10FFFF, and UTF-16 surrogates.
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        ++i;
        return kReplacement;
    }
    i += extra + 1;
    return c;
}

} // namespace

Value Value::null()
{
    return {};
}

Value Value::nil()
{
    Value v;
    v.kind = ValueKind::Nil;
    return v;
}

Value Value::fromInteger(std::int64_t value)
{
    Value v;
    v.kind = ValueKind::Integer;
    v.integer = value;
    v.width = smallestWidth(value);
    return v;
}

Value Value::fromQWord(std::uint64_t value)
{
    Value v;
    v.kind = ValueKind::Integer;
    // Kept as the bit pattern, so 2^64-1 is held as -1 with qword set.
    v.integer = static_cast<std::int64_t>(value);
    v.width = 8;
    v.qword = true;
    return v;
}

Value Value::fromExtended(double value)
{
    Value v;
    v.kind = ValueKind::Extended;
    // Both forms are kept: equality compares raw80, while number gives callers the double.
    v.raw80 = doubleToExtended(value);
    v.number = value;
    return v;
}

Value Value::fromSingle(float value)
{
    Value v;
    v.kind = ValueKind::Single;
    v.number = value;
    return v;
}

Value Value::fromCurrency(std::int64_t tenThousandths)
{
    Value v;
    v.kind = ValueKind::Currency;
    // For example, 1.5 is held as 15000.
    v.integer = tenThousandths;
    return v;
}

Value Value::fromDate(double days)
{
    Value v;
    v.kind = ValueKind::Date;
    v.number = days;
    return v;
}

Value Value::fromText(std::string utf8)
{
    // The size counts UTF-8 bytes, not characters: 255 bytes still fit a short string, and 256 go
    // in a long one.
    const StringKind kind = utf8.size() <= 255 ? StringKind::Short : StringKind::Long;
    return fromString(kind, std::move(utf8));
}

Value Value::fromString(StringKind kind, std::string utf8)
{
    Value v;
    v.kind = ValueKind::String;
    v.stringKind = kind;
    v.text = std::move(utf8);
    return v;
}

Value Value::fromIdent(std::string name)
{
    Value v;
    v.kind = ValueKind::Ident;
    v.text = std::move(name);
    return v;
}

Value Value::fromBool(bool value)
{
    Value v;
    v.kind = ValueKind::Boolean;
    v.boolean = value;
    return v;
}

Value Value::fromSet(std::vector<std::string> names)
{
    Value v;
    v.kind = ValueKind::Set;
    v.names = std::move(names);
    return v;
}

Value Value::fromList(std::vector<Value> items)
{
    Value v;
    v.kind = ValueKind::List;
    v.items = std::move(items);
    return v;
}

Value Value::fromCollection(std::vector<CollectionItem> items)
{
    Value v;
    v.kind = ValueKind::Collection;
    v.collection = std::move(items);
    return v;
}

Value Value::fromBinary(std::vector<std::uint8_t> bytes)
{
    Value v;
    v.kind = ValueKind::Binary;
    v.bytes = std::move(bytes);
    return v;
}

// Only the fields of the value's kind count; floats compare by their bits, so
// a NaN read twice is the same value.
bool Value::operator==(const Value &other) const
{
    if (kind != other.kind)
        return false;
    switch (kind) {
    case ValueKind::Null:
    case ValueKind::Nil:
        return true;
    case ValueKind::Integer:
        return integer == other.integer && qword == other.qword
               && effectiveWidth(*this) == effectiveWidth(other);
    case ValueKind::Extended:
        // Compares the stored bytes, so two raw values that round to the same double still differ.
        return raw80 == other.raw80;
    case ValueKind::Single:
    case ValueKind::Date:
        // Compared by bits, so 0.0 and -0.0 differ.
        return std::bit_cast<std::uint64_t>(number) == std::bit_cast<std::uint64_t>(other.number);
    case ValueKind::Currency:
        return integer == other.integer;
    case ValueKind::String:
        return stringKind == other.stringKind && text == other.text;
    case ValueKind::Ident:
        return text == other.text;
    case ValueKind::Boolean:
        return boolean == other.boolean;
    case ValueKind::Set:
        return names == other.names;
    case ValueKind::List:
        return items == other.items;
    case ValueKind::Collection:
        return collection == other.collection;
    case ValueKind::Binary:
        return bytes == other.bytes;
    }
    // Reached only for a kind outside the enumeration.
    return false;
}

// Written out: clang 14 crashes on these as defaulted recursive comparisons.
bool Property::operator==(const Property &other) const
{
    return name == other.name && value == other.value;
}

bool CollectionItem::operator==(const CollectionItem &other) const
{
    return hasOrder == other.hasOrder && order == other.order && properties == other.properties;
}

bool Component::operator==(const Component &other) const
{
    return flags == other.flags && childPos == other.childPos && className == other.className
           && name == other.name && properties == other.properties && children == other.children;
}

const Property *findProperty(const std::vector<Property> &properties, std::string_view name)
{
    for (const Property &p : properties) {
        // The first match wins, and names are compared exactly, case included.
        if (p.name == name)
            return &p;
    }
    return nullptr;
}

const Property *findProperty(const Component &component, std::string_view name)
{
    return findProperty(component.properties, name);
}

// Layout: 64-bit significand with an explicit integer bit, then 15 bits of
// exponent (bias 16383) and the sign.
double extendedToDouble(const std::array<std::uint8_t, 10> &raw)
{
    std::uint64_t mantissa = 0;
    // Little-endian: byte 7 holds the top of the significand.
    for (int i = 7; i >= 0; --i)
        mantissa = (mantissa << 8) | raw[i];
    const int signExp = raw[8] | (raw[9] << 8);
    const bool negative = (signExp & 0x8000) != 0;
    const int exponent = signExp & 0x7FFF;
    double value = 0;
    if (exponent == 0x7FFF) {
        // An all-ones exponent means infinity if no fraction bits sit below the integer bit, and
        // NaN otherwise; the NaN's payload is not kept.
        value = (mantissa << 1) == 0 ? HUGE_VAL : std::nan("");
    } else if (mantissa != 0) {
        // Denormals have the exponent of the smallest normal.
        const int e = (exponent == 0 ? 1 : exponent) - 16383 - 63;
        // 1.0 is stored as mantissa 2^63 with exponent 16383, so e = -63 and ldexp(2^63, -63)
        // gives 1.
        value = std::ldexp(static_cast<double>(mantissa), e);
    }
    // Negating after scaling also gives -0.0 for a negative zero.
    return negative ? -value : value;
}

std::array<std::uint8_t, 10> doubleToExtended(double value)
{
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const bool negative = (bits >> 63) != 0;
    const int exp11 = static_cast<int>((bits >> 52) & 0x7FF);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    std::uint64_t mantissa = 0;
    int exponent = 0;
    if (exp11 == 0x7FF) {
        exponent = 0x7FFF;
        // The 52 fraction bits move to the top of the 63 below the integer bit, so a NaN stays a
        // NaN.
        mantissa = (std::uint64_t{1} << 63) | (fraction << 11);
    } else if (exp11 != 0) {
        // Rebias: 1.0 has exp11 1023, which becomes 16383, with the integer bit set and all
        // fraction bits zero.
        exponent = exp11 - 1023 + 16383;
        mantissa = (std::uint64_t{1} << 63) | (fraction << 11);
    } else if (fraction != 0) {
        // A double denormal is a normal number here.
        const int top = 63 - std::countl_zero(fraction); // 0..51
        // The smallest denormal (fraction 1) has top 0, so the mantissa becomes 2^63 and the
        // exponent 16383-1074, which is 2^-1074 exactly.
        mantissa = fraction << (63 - top);
        exponent = top - 1074 + 16383;
    }
    // Zero leaves both mantissa and exponent at 0, and only the sign survives.
    std::array<std::uint8_t, 10> raw{};
    for (int i = 0; i < 8; ++i)
        raw[i] = static_cast<std::uint8_t>(mantissa >> (8 * i));
    const int signExp = exponent | (negative ? 0x8000 : 0);
    raw[8] = static_cast<std::uint8_t>(signExp & 0xFF);
    raw[9] = static_cast<std::uint8_t>(signExp >> 8);
    return raw;
}

std::string utf16ToUtf8(const std::u16string &text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t u = text[i];
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00
            && text[i + 1] <= 0xDFFF) {
            // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            const char32_t c = 0x10000 + ((char32_t(u) - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            appendUtf8(out, c);
            ++i;
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            // A lone high or low surrogate has no code point of its own.
            appendUtf8(out, kReplacement);
        } else {
            appendUtf8(out, u);
        }
    }
    return out;
}

std::u16string utf8ToUtf16(std::string_view text)
{
    std::u16string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const char32_t c = nextCodePoint(text, i);
        // 0x1F600 splits back into 0xD800 + 0x3D and 0xDC00 + 0x200.
        if (c >= 0x10000) {
            out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            out += static_cast<char16_t>(c);
        }
    }
    return out;
}

} // namespace platform::stream
