#include "platform/core/component_stream.h"

#include "platform/core/errors.h"

#include <bit>
#include <cstring>

// Writing follows the platform's own writer where it has a choice: the
// smallest integer width, a short string up to 255 bytes, booleans as their
// own value types. Whatever the reader could not take back is refused here.
namespace platform::stream {

namespace {

constexpr std::uint8_t code(TypeCode c)
{
    return static_cast<std::uint8_t>(c);
}

bool fits(std::int64_t v, int width)
{
    switch (width) {
    case 1:
        return v >= INT8_MIN && v <= INT8_MAX;
    case 2:
        return v >= INT16_MIN && v <= INT16_MAX;
    case 4:
        return v >= INT32_MIN && v <= INT32_MAX;
    case 8:
        return true;
    default:
        return false;
    }
}

class Writer {
public:
    explicit Writer(std::string &out) : m_out(out) {}

    void component(const Component &c, int depth)
    {
        m_component = c.name;
        enter(depth);
        if (c.className.empty())
            fail("nome di classe vuoto");
        // A class name of 240 bytes or more would read as the prefix byte,
        // so it gets one (without flags) in front.
        if (c.flags != 0 || c.className.size() >= 0xF0) {
            byte(0xF0 | (c.flags & 0x0F));
            if (c.flags & Component::ChildPos)
                integer(c.childPos, 0);
        }
        shortString(c.className);
        shortString(c.name);
        properties(c.properties, depth + 1);
        for (const Component &child : c.children)
            component(child, depth + 1);
        byte(0);
    }

private:
    [[noreturn]] void fail(const std::string &what) const
    {
        throw ComponentStreamError("Componente \"" + m_component + "\": " + what);
    }

    void enter(int depth) const
    {
        if (depth > maxDepth)
            fail("annidamento oltre " + std::to_string(maxDepth) + " livelli");
    }

    void byte(std::uint8_t b) { m_out += static_cast<char>(b); }

    void typeCode(TypeCode c) { byte(code(c)); }

    void little(std::uint64_t v, int n)
    {
        for (int i = 0; i < n; ++i)
            byte(static_cast<std::uint8_t>(v >> (8 * i)));
    }

    void shortString(const std::string &s)
    {
        if (s.size() > 255)
            fail("nome \"" + s.substr(0, 32) + "...\" più lungo di 255 byte");
        byte(static_cast<std::uint8_t>(s.size()));
        m_out += s;
    }

    void length(std::size_t n)
    {
        if (n > static_cast<std::size_t>(INT32_MAX))
            fail("valore più lungo di 2 GiB");
        little(n, 4);
    }

    void integer(std::int64_t v, int width)
    {
        if (!fits(v, width))
            width = fits(v, 1) ? 1 : fits(v, 2) ? 2 : fits(v, 4) ? 4 : 8;
        typeCode(width == 1   ? TypeCode::Int8
                 : width == 2 ? TypeCode::Int16
                 : width == 4 ? TypeCode::Int32
                              : TypeCode::Int64);
        little(static_cast<std::uint64_t>(v), width);
    }

    void utf16(const std::string &text, TypeCode type)
    {
        const std::u16string units = utf8ToUtf16(text);
        typeCode(type);
        length(units.size());
        for (char16_t u : units)
            little(u, 2);
    }

    void string(const Value &v)
    {
        switch (v.stringKind) {
        case StringKind::Short:
        case StringKind::Long:
            if (v.stringKind == StringKind::Short && v.text.size() <= 255) {
                typeCode(TypeCode::String);
                byte(static_cast<std::uint8_t>(v.text.size()));
            } else {
                typeCode(TypeCode::LString);
                length(v.text.size());
            }
            m_out += v.text;
            return;
        case StringKind::Utf8:
            typeCode(TypeCode::Utf8String);
            length(v.text.size());
            m_out += v.text;
            return;
        case StringKind::Wide:
            utf16(v.text, TypeCode::WString);
            return;
        case StringKind::Unicode:
            utf16(v.text, TypeCode::UString);
            return;
        }
    }

    void value(const Value &v, int depth)
    {
        switch (v.kind) {
        case ValueKind::Null:
            typeCode(TypeCode::Null);
            return;
        case ValueKind::Nil:
            typeCode(TypeCode::Nil);
            return;
        case ValueKind::Integer:
            if (v.qword) {
                typeCode(TypeCode::QWord);
                little(static_cast<std::uint64_t>(v.integer), 8);
            } else {
                integer(v.integer, v.width);
            }
            return;
        case ValueKind::Extended:
            typeCode(TypeCode::Extended);
            m_out.append(reinterpret_cast<const char *>(v.raw80.data()), v.raw80.size());
            return;
        case ValueKind::Single:
            typeCode(TypeCode::Single);
            little(std::bit_cast<std::uint32_t>(static_cast<float>(v.number)), 4);
            return;
        case ValueKind::Currency:
            typeCode(TypeCode::Currency);
            little(static_cast<std::uint64_t>(v.integer), 8);
            return;
        case ValueKind::Date:
            typeCode(TypeCode::Date);
            little(std::bit_cast<std::uint64_t>(v.number), 8);
            return;
        case ValueKind::String:
            string(v);
            return;
        case ValueKind::Ident:
            typeCode(TypeCode::Ident);
            shortString(v.text);
            return;
        case ValueKind::Boolean:
            typeCode(v.boolean ? TypeCode::True : TypeCode::False);
            return;
        case ValueKind::Set:
            typeCode(TypeCode::Set);
            for (const std::string &name : v.names) {
                if (name.empty())
                    fail("membro d'insieme vuoto");
                shortString(name);
            }
            byte(0);
            return;
        case ValueKind::List:
            enter(depth);
            typeCode(TypeCode::List);
            for (const Value &item : v.items) {
                if (item.kind == ValueKind::Null)
                    fail("valore nullo in una lista");
                value(item, depth + 1);
            }
            byte(0);
            return;
        case ValueKind::Collection:
            enter(depth);
            typeCode(TypeCode::Collection);
            for (const CollectionItem &item : v.collection) {
                // The order value stands in place of the list marker, the
                // form the platform's binary-to-text converter reads.
                if (item.hasOrder)
                    integer(item.order, 0);
                else
                    typeCode(TypeCode::List);
                properties(item.properties, depth + 1);
            }
            byte(0);
            return;
        case ValueKind::Binary:
            typeCode(TypeCode::Binary);
            length(v.bytes.size());
            m_out.append(reinterpret_cast<const char *>(v.bytes.data()), v.bytes.size());
            return;
        }
    }

    void properties(const std::vector<Property> &list, int depth)
    {
        for (const Property &p : list) {
            if (p.name.empty())
                fail("nome di proprietà vuoto");
            shortString(p.name);
            value(p.value, depth);
        }
        byte(0);
    }

    std::string &m_out;
    std::string m_component;
};

} // namespace

void appendRecord(std::string &out, const Component &component)
{
    std::string record = "TPF0";
    Writer(record).component(component, 1);
    out += record;
}

std::string writeRecord(const Component &component)
{
    std::string out;
    appendRecord(out, component);
    return out;
}

} // namespace platform::stream
