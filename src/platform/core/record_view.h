#pragma once

#include "platform/core/component_stream.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Records of the component stream read where they stand: scanRecord checks
// a record whole in one pass and gives it as offsets into the bytes; cursors
// then walk its properties and values, stepping over each in place. Nothing
// is allocated per value, so a file costs its own bytes whatever it holds.
// The bytes must outlive every view and cursor made from them.
namespace platform::stream {

class ListCursor;
class ItemCursor;

// Where a stream is read: the bytes, the record's number (for messages) and
// the nesting depth of what stands at `at`.
struct StreamPlace {
    std::string_view bytes;
    std::size_t at = 0;
    int record = 1;
    int depth = 1;
};

// One value, read from its bytes as asked.
class ValueView {
public:
    ValueView() = default;
    explicit ValueView(const StreamPlace &place);

    TypeCode type() const { return m_type; }
    ValueKind kind() const;
    std::size_t offset() const { return m_place.at; }
    // Where the value's bytes end: the offset of what follows it.
    std::size_t end() const;

    std::int64_t integer() const; // Integer (a QWord as its bit pattern), Currency
    int width() const;            // bytes of an Integer
    bool qword() const { return m_type == TypeCode::QWord; }
    bool boolean() const { return m_type == TypeCode::True; }
    std::array<std::uint8_t, 10> raw80() const; // Extended as stored
    double number() const;                      // Extended (rounded), Single, Date
    StringKind stringKind() const;
    // The bytes as stored: a string's (UTF-16 little-endian for the wide
    // kinds), an identifier's, binary data's.
    std::string_view stored() const;
    // A string's text in UTF-8: the stored bytes themselves, or the wide
    // kinds converted into `scratch`.
    std::string_view utf8(std::string &scratch) const;

    ListCursor items() const;      // a List's values
    ItemCursor collection() const; // a Collection's items

    // The value as a tree, as readRecord gives it.
    Value toValue() const;

private:
    static TypeCode checkedType(const StreamPlace &place);
    std::size_t scannedEnd() const;
    std::int64_t scannedInteger() const;

    StreamPlace m_place; // at the type byte
    TypeCode m_type = TypeCode::Null;
    std::size_t m_size = 0; // a common scalar's bytes after the type byte; 0: not one
};

// The properties of a component or of a collection item, one at a time:
// while (cursor.next()) { cursor.name(); cursor.value(); }
class PropertyCursor {
public:
    explicit PropertyCursor(const StreamPlace &place) : m_place(place) {}
    bool next();
    std::string_view name() const { return m_name; }
    ValueView value() const { return m_value; }
    // Where the list's end marker stands, once next() has said false.
    std::size_t end() const { return m_place.at; }

private:
    StreamPlace m_place; // at the next property, or after the current one's name
    bool m_current = false;
    std::string_view m_name;
    ValueView m_value;
};

class ListCursor {
public:
    explicit ListCursor(const StreamPlace &place) : m_place(place) {}
    bool next();
    const ValueView &value() const { return m_value; }
    // The same list walked on from a value it gave (its offset()), so that
    // one list can be read at several places at once.
    ListCursor from(std::size_t offset) const
    {
        ListCursor at(m_place);
        at.m_place.at = offset;
        return at;
    }

private:
    bool pastTheEnd() const;

    StreamPlace m_place;
    bool m_current = false;
    ValueView m_value;
};

class ItemCursor {
public:
    explicit ItemCursor(const StreamPlace &place) : m_place(place) {}
    bool next();
    bool hasOrder() const { return m_hasOrder; }
    std::int32_t order() const { return m_order; }
    PropertyCursor properties() const { return PropertyCursor(m_properties); }

private:
    StreamPlace m_place;
    bool m_current = false;
    bool m_hasOrder = false;
    std::int32_t m_order = 0;
    StreamPlace m_properties;
};

// A component in place: its prefix, names and where its properties start.
struct ComponentView {
    StreamPlace properties; // the first property, at the depth of its values
    std::uint8_t flags = 0;
    std::int64_t childPos = 0;
    std::string_view className;
    std::string_view name;

    PropertyCursor propertyCursor() const { return PropertyCursor(properties); }
    // The first property of that exact (dotted) name; false if there is none.
    bool find(std::string_view property, ValueView &value) const;
    Component toComponent() const; // children included
};

struct RecordView : ComponentView {
    int number = 1;
    std::size_t start = 0; // "TPF0"
    std::size_t end = 0;   // after the component's end marker
};

// Grids hold millions of values, read several times over: the common scalar
// values are read here, inline, and everything else (and every fault) by
// the scanner.
namespace detail {

inline int integerWidth(TypeCode type)
{
    switch (type) {
    case TypeCode::Int8:
        return 1;
    case TypeCode::Int16:
        return 2;
    case TypeCode::Int32:
        return 4;
    case TypeCode::Int64:
        return 8;
    default:
        return 0;
    }
}

inline std::uint64_t little(const char *at, int n)
{
    std::uint64_t v = 0;
    for (int i = n - 1; i >= 0; --i)
        v = (v << 8) | static_cast<std::uint8_t>(at[i]);
    return v;
}

// An integer of `n` bytes (1, 2, 4 or 8), sign extended.
inline std::int64_t signedLittle(const char *at, int n)
{
    const std::uint64_t v = little(at, n);
    switch (n) {
    case 1:
        return static_cast<std::int8_t>(v);
    case 2:
        return static_cast<std::int16_t>(v);
    case 4:
        return static_cast<std::int32_t>(v);
    default:
        return static_cast<std::int64_t>(v);
    }
}

// The bytes of a common scalar value after its type byte at `at`, when they
// are all there; 0 for anything else.
inline std::size_t scalarSize(std::string_view bytes, std::size_t at, TypeCode type)
{
    const std::size_t after = at + 1;
    const std::size_t left = bytes.size() - after;
    const auto stored = [left](std::size_t head, std::size_t n) -> std::size_t {
        return left >= head && n <= left - head ? head + n : 0;
    };
    switch (type) {
    case TypeCode::Int8:
    case TypeCode::Int16:
    case TypeCode::Int32:
    case TypeCode::Int64:
        return stored(std::size_t(integerWidth(type)), 0);
    case TypeCode::String:
        return left >= 1 ? stored(1, static_cast<std::uint8_t>(bytes[after])) : 0;
    case TypeCode::LString:
    case TypeCode::Utf8String:
        return left >= 4 ? stored(4, std::size_t(little(bytes.data() + after, 4))) : 0;
    default:
        return 0;
    }
}

} // namespace detail

inline ValueView::ValueView(const StreamPlace &place) : m_place(place)
{
    if (place.at < place.bytes.size()
        && static_cast<std::uint8_t>(place.bytes[place.at])
               <= static_cast<std::uint8_t>(TypeCode::QWord)) {
        m_type = static_cast<TypeCode>(place.bytes[place.at]);
        m_size = detail::scalarSize(place.bytes, place.at, m_type);
    } else {
        m_type = checkedType(place);
    }
}

inline ValueKind ValueView::kind() const
{
    switch (m_type) {
    case TypeCode::Null:
        return ValueKind::Null;
    case TypeCode::Nil:
        return ValueKind::Nil;
    case TypeCode::Int8:
    case TypeCode::Int16:
    case TypeCode::Int32:
    case TypeCode::Int64:
    case TypeCode::QWord:
        return ValueKind::Integer;
    case TypeCode::Extended:
        return ValueKind::Extended;
    case TypeCode::Single:
        return ValueKind::Single;
    case TypeCode::Currency:
        return ValueKind::Currency;
    case TypeCode::Date:
        return ValueKind::Date;
    case TypeCode::String:
    case TypeCode::LString:
    case TypeCode::Utf8String:
    case TypeCode::WString:
    case TypeCode::UString:
        return ValueKind::String;
    case TypeCode::Ident:
        return ValueKind::Ident;
    case TypeCode::False:
    case TypeCode::True:
        return ValueKind::Boolean;
    case TypeCode::Set:
        return ValueKind::Set;
    case TypeCode::List:
        return ValueKind::List;
    case TypeCode::Collection:
        return ValueKind::Collection;
    case TypeCode::Binary:
        return ValueKind::Binary;
    }
    return ValueKind::Null;
}

[[gnu::always_inline]] inline std::size_t ValueView::end() const
{
    return m_size != 0 ? m_place.at + 1 + m_size : scannedEnd();
}

[[gnu::always_inline]] inline std::int64_t ValueView::integer() const
{
    const int n = detail::integerWidth(m_type);
    if (n == 0 || m_size == 0)
        return scannedInteger();
    return detail::signedLittle(m_place.bytes.data() + m_place.at + 1, n);
}

[[gnu::always_inline]] inline bool ListCursor::next()
{
    if (m_place.bytes.empty())
        return false;
    if (m_current)
        m_place.at = m_value.end();
    m_current = false;
    if (m_place.at >= m_place.bytes.size())
        return pastTheEnd();
    if (m_place.bytes[m_place.at] == 0)
        return false;
    m_value = ValueView(m_place);
    m_current = true;
    return true;
}

// Checks the record that starts at `offset` whole and gives it in place;
// `offset` then stands after it. A fault throws ComponentStreamError as
// readRecord does (readRecord is this, then the tree built from the view).
RecordView scanRecord(std::string_view bytes, std::size_t &offset, int recordNumber = 1);

} // namespace platform::stream
