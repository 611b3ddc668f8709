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

    // The value as the tree reader gives it.
    Value toValue() const;

private:
    StreamPlace m_place; // at the type byte
    TypeCode m_type = TypeCode::Null;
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
    ValueView value() const { return m_value; }

private:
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

// Checks the record that starts at `offset` whole, with the faults, messages
// and offsets of readRecord, and gives it in place; `offset` then stands
// after it.
RecordView scanRecord(std::string_view bytes, std::size_t &offset, int recordNumber = 1);

} // namespace platform::stream
