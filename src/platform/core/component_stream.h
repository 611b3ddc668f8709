#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The Pascal widget platform's compact binary component stream: one record per
// component, "TPF0" then the class and component names, the published
// properties with their value types, the end of the property list, the child
// components and the end of the component. A project file is such records one
// after another. Generic: it knows value types, not controls.
namespace platform::stream {

enum class ValueKind : std::uint8_t {
    Null,       // only as a property's value; inside a list a zero byte ends it
    Nil,        // a reference to no component
    Integer,    // 1, 2, 4 or 8 bytes, signed (or an unsigned 64-bit QWord)
    Extended,   // the 80-bit float
    Single,
    Currency,   // a 64-bit count of ten-thousandths
    Date,       // a double, days since 30 December 1899
    String,
    Ident,      // an enumeration value or a component reference by name
    Boolean,
    Set,        // names of the members
    List,       // values, among them lists
    Collection, // items of properties, such as a grid's column definitions
    Binary,
};

// How a string was stored. Short and Long hold the platform's 8-bit strings,
// whose bytes pass through unchanged (its widgets hold UTF-8); Wide and
// Unicode hold UTF-16 and are given back as UTF-8.
enum class StringKind : std::uint8_t { Short, Long, Utf8, Wide, Unicode };

// The byte that stands before each value.
enum class TypeCode : std::uint8_t {
    Null = 0, // also ends a list, a set, a collection and a property list
    List = 1,
    Int8 = 2,
    Int16 = 3,
    Int32 = 4,
    Extended = 5,
    String = 6,
    Ident = 7,
    False = 8,
    True = 9,
    Binary = 10,
    Set = 11,
    LString = 12,
    Nil = 13,
    Collection = 14,
    Single = 15,
    Currency = 16,
    Date = 17,
    WString = 18,
    Int64 = 19,
    Utf8String = 20,
    UString = 21,
    QWord = 22,
};

struct Property;
struct CollectionItem;

struct Value {
    ValueKind kind = ValueKind::Null;
    std::int64_t integer = 0; // Integer (a QWord as its bit pattern), Currency
    int width = 0;            // bytes an Integer was stored in; 0 = the smallest that fits
    bool qword = false;       // an Integer stored as unsigned 64 bits
    bool boolean = false;
    double number = 0;                     // Extended (rounded), Single, Date
    std::array<std::uint8_t, 10> raw80{};  // Extended as stored
    StringKind stringKind = StringKind::Short;
    std::string text;                      // String (UTF-8) or Ident
    std::vector<std::string> names;        // Set
    std::vector<Value> items;              // List
    std::vector<CollectionItem> collection; // Collection
    std::vector<std::uint8_t> bytes;       // Binary

    static Value null();
    static Value nil();
    static Value fromInteger(std::int64_t value); // written in the smallest width
    static Value fromQWord(std::uint64_t value);
    static Value fromExtended(double value);
    static Value fromSingle(float value);
    static Value fromCurrency(std::int64_t tenThousandths);
    static Value fromDate(double days);
    // A text property as the platform writes one: its UTF-8 bytes in a short
    // string, or a long one past 255 bytes.
    static Value fromText(std::string utf8);
    static Value fromString(StringKind kind, std::string utf8);
    static Value fromIdent(std::string name);
    static Value fromBool(bool value);
    static Value fromSet(std::vector<std::string> names);
    static Value fromList(std::vector<Value> items);
    static Value fromCollection(std::vector<CollectionItem> items);
    static Value fromBinary(std::vector<std::uint8_t> bytes);

    bool operator==(const Value &other) const;
};

struct Property {
    std::string name; // dotted for a nested property: "Font.Name", "Title.Caption"
    Value value;
    bool operator==(const Property &other) const;
};

struct CollectionItem {
    bool hasOrder = false; // an item order value stood before the item
    std::int32_t order = 0;
    std::vector<Property> properties;
    bool operator==(const CollectionItem &other) const;
};

struct Component {
    // Flags of the prefix byte: ancestor, position among the children, inline frame.
    static constexpr std::uint8_t Inherited = 1;
    static constexpr std::uint8_t ChildPos = 2;
    static constexpr std::uint8_t Inline = 4;

    std::uint8_t flags = 0;
    std::int64_t childPos = 0; // when flags has ChildPos
    std::string className;
    std::string name;
    std::vector<Property> properties;
    std::vector<Component> children;
    bool operator==(const Component &other) const;
};

// Nesting of components, lists and collections deeper than this is refused:
// no form needs it, and it keeps a hostile file from exhausting the stack.
constexpr int maxDepth = 32;

// Every record of `bytes`, one after another to the end. Throws
// ComponentStreamError ("Record 3: fine del file inattesa al byte 1234") on
// anything malformed; never reads past the end.
std::vector<Component> readRecords(std::string_view bytes);

// The record that starts at `offset`; `offset` then stands after it.
// `recordNumber` (from 1) only names the record in error messages.
Component readRecord(std::string_view bytes, std::size_t &offset, int recordNumber = 1);

// One record, as the platform writes it: integers in the width they carry or
// else the smallest, strings of the kind they carry (a short string past 255
// bytes as a long one), a collection item's order value in place of its list
// marker. The platform's own writer puts every float as extended, and its
// binary-to-text converter reads no single, currency, date, QWord or null.
// Throws ComponentStreamError for what the format cannot hold (an empty or
// overlong name, an empty set member, a null inside a list, nesting too deep).
std::string writeRecord(const Component &component);
void appendRecord(std::string &out, const Component &component);

// The property of that exact (dotted) name, or nullptr.
const Property *findProperty(const Component &component, std::string_view name);
const Property *findProperty(const std::vector<Property> &properties, std::string_view name);

// The 80-bit float to the nearest double (overflow to infinity), and a double
// to the 80-bit float that holds it exactly. Both little-endian as stored.
double extendedToDouble(const std::array<std::uint8_t, 10> &raw);
std::array<std::uint8_t, 10> doubleToExtended(double value);

// UTF-16 code units to UTF-8 and back; an unpaired surrogate or a broken
// UTF-8 sequence becomes U+FFFD.
std::string utf16ToUtf8(const std::u16string &text);
std::u16string utf8ToUtf16(std::string_view text);

} // namespace platform::stream
