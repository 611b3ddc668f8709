#include "platform/core/component_stream.h"

#include "platform/core/errors.h"

#include <bit>
#include <cstring>
#include <utility>

// Reading never trusts a length: every count is checked against the bytes
// that remain before anything is allocated for it, and nesting is bounded, so
// a truncated or hostile file ends in one ComponentStreamError.
namespace platform::stream {

namespace {

constexpr std::uint8_t code(TypeCode c)
{
    return static_cast<std::uint8_t>(c);
}

constexpr std::uint8_t kLastCode = code(TypeCode::QWord);

class Reader {
public:
    Reader(std::string_view bytes, std::size_t offset, int record)
        : m_bytes(bytes), m_pos(offset), m_record(record)
    {
    }

    Component record()
    {
        const std::size_t start = m_pos;
        need(4);
        if (m_bytes.substr(m_pos, 4) != "TPF0")
            fail("manca la firma \"TPF0\"", start);
        m_pos += 4;
        return component(1);
    }

    std::size_t offset() const { return m_pos; }

private:
    [[noreturn]] void fail(const std::string &what, std::size_t at) const
    {
        throw ComponentStreamError("Record " + std::to_string(m_record) + ": " + what + " al byte "
                                       + std::to_string(at),
                                   at);
    }

    std::size_t remaining() const { return m_bytes.size() - m_pos; }

    void need(std::size_t n) const
    {
        if (n > remaining())
            fail("fine del file inattesa", m_pos);
    }

    void enter(int depth, std::size_t at) const
    {
        if (depth > maxDepth)
            fail("annidamento oltre " + std::to_string(maxDepth) + " livelli", at);
    }

    std::uint8_t peek() const
    {
        need(1);
        return static_cast<std::uint8_t>(m_bytes[m_pos]);
    }

    std::uint8_t byte()
    {
        const std::uint8_t b = peek();
        ++m_pos;
        return b;
    }

    std::uint64_t little(int n)
    {
        need(n);
        std::uint64_t v = 0;
        for (int i = n - 1; i >= 0; --i)
            v = (v << 8) | static_cast<std::uint8_t>(m_bytes[m_pos + i]);
        m_pos += n;
        return v;
    }

    std::int64_t signedLittle(int n)
    {
        const std::uint64_t v = little(n);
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

    std::string take(std::size_t n, const char *what, std::size_t start)
    {
        if (n > remaining())
            fail(std::string(what) + " di " + std::to_string(n)
                     + " byte oltre la fine del file",
                 start);
        std::string s(m_bytes.substr(m_pos, n));
        m_pos += n;
        return s;
    }

    std::string shortString(const char *what)
    {
        const std::size_t start = m_pos;
        const std::size_t n = byte();
        return take(n, what, start);
    }

    // A length of 4 bytes, then that many units of `unit` bytes.
    std::string longString(std::size_t unit, const char *what)
    {
        const std::size_t start = m_pos;
        const std::uint64_t count = little(4);
        if (count > remaining() / unit)
            fail(std::string(what) + " di " + std::to_string(count * unit)
                     + " byte oltre la fine del file",
                 start);
        return take(static_cast<std::size_t>(count * unit), what, start);
    }

    static int widthOf(std::uint8_t type)
    {
        switch (static_cast<TypeCode>(type)) {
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

    std::int64_t integerValue(bool allow64, const char *what)
    {
        const std::size_t start = m_pos;
        const int width = widthOf(byte());
        if (width == 0 || (width == 8 && !allow64))
            fail(std::string(what) + " non intero", start);
        return signedLittle(width);
    }

    static std::u16string fromLittle16(const std::string &raw)
    {
        std::u16string units(raw.size() / 2, u'\0');
        for (std::size_t i = 0; i < units.size(); ++i)
            units[i] = static_cast<char16_t>(static_cast<std::uint8_t>(raw[2 * i])
                                             | (static_cast<std::uint8_t>(raw[2 * i + 1]) << 8));
        return units;
    }

    Value value(int depth)
    {
        const std::size_t start = m_pos;
        const std::uint8_t type = byte();
        Value v;
        if (type > kLastCode)
            fail("tipo di valore sconosciuto (" + std::to_string(type) + ")", start);
        switch (static_cast<TypeCode>(type)) {
        case TypeCode::Null:
            return Value::null();
        case TypeCode::Nil:
            return Value::nil();
        case TypeCode::False:
        case TypeCode::True:
            return Value::fromBool(type == code(TypeCode::True));
        case TypeCode::Int8:
        case TypeCode::Int16:
        case TypeCode::Int32:
        case TypeCode::Int64:
            v.kind = ValueKind::Integer;
            v.width = widthOf(type);
            v.integer = signedLittle(v.width);
            return v;
        case TypeCode::QWord:
            return Value::fromQWord(little(8));
        case TypeCode::Extended:
            v.kind = ValueKind::Extended;
            need(10);
            std::memcpy(v.raw80.data(), m_bytes.data() + m_pos, 10);
            m_pos += 10;
            v.number = extendedToDouble(v.raw80);
            return v;
        case TypeCode::Single:
            return Value::fromSingle(std::bit_cast<float>(static_cast<std::uint32_t>(little(4))));
        case TypeCode::Currency:
            return Value::fromCurrency(signedLittle(8));
        case TypeCode::Date:
            return Value::fromDate(std::bit_cast<double>(little(8)));
        case TypeCode::String:
            return Value::fromString(StringKind::Short, shortString("stringa"));
        case TypeCode::LString:
            return Value::fromString(StringKind::Long, longString(1, "stringa"));
        case TypeCode::Utf8String:
            return Value::fromString(StringKind::Utf8, longString(1, "stringa"));
        case TypeCode::WString:
            return Value::fromString(StringKind::Wide,
                                     utf16ToUtf8(fromLittle16(longString(2, "stringa"))));
        case TypeCode::UString:
            return Value::fromString(StringKind::Unicode,
                                     utf16ToUtf8(fromLittle16(longString(2, "stringa"))));
        case TypeCode::Ident:
            return Value::fromIdent(shortString("identificatore"));
        case TypeCode::Binary: {
            const std::string raw = longString(1, "dati binari");
            return Value::fromBinary(std::vector<std::uint8_t>(raw.begin(), raw.end()));
        }
        case TypeCode::Set:
            v.kind = ValueKind::Set;
            while (peek() != 0)
                v.names.push_back(shortString("nome"));
            ++m_pos;
            return v;
        case TypeCode::List:
            enter(depth, start);
            v.kind = ValueKind::List;
            while (peek() != 0)
                v.items.push_back(value(depth + 1));
            ++m_pos;
            return v;
        case TypeCode::Collection:
            enter(depth, start);
            v.kind = ValueKind::Collection;
            while (peek() != 0)
                v.collection.push_back(collectionItem(depth + 1));
            ++m_pos;
            return v;
        }
        fail("tipo di valore sconosciuto (" + std::to_string(type) + ")", start);
    }

    // An item starts with the list marker, or with an order value. After an
    // order value one writer puts the list marker and another does not; the
    // marker is told from a one-letter property name by the byte two further
    // on, which is a value type after such a name and a letter otherwise.
    CollectionItem collectionItem(int depth)
    {
        CollectionItem item;
        const std::size_t start = m_pos;
        const std::uint8_t first = peek();
        if (first == code(TypeCode::List)) {
            ++m_pos;
        } else if (widthOf(first) != 0 && widthOf(first) != 8) {
            item.hasOrder = true;
            item.order = static_cast<std::int32_t>(integerValue(false, "ordine"));
            if (remaining() >= 2 && peek() == code(TypeCode::List)) {
                const bool marker = m_bytes[m_pos + 1] == 0 || remaining() < 3
                                    || static_cast<std::uint8_t>(m_bytes[m_pos + 2]) > kLastCode;
                if (marker)
                    ++m_pos;
            }
        } else {
            fail("elemento di collezione non valido (" + std::to_string(first) + ")", start);
        }
        item.properties = properties(depth);
        return item;
    }

    std::vector<Property> properties(int depth)
    {
        std::vector<Property> list;
        while (peek() != 0) {
            Property p;
            p.name = shortString("nome di proprietà");
            p.value = value(depth);
            list.push_back(std::move(p));
        }
        ++m_pos;
        return list;
    }

    Component component(int depth)
    {
        enter(depth, m_pos);
        Component c;
        const std::uint8_t first = peek();
        if ((first & 0xF0) == 0xF0) {
            ++m_pos;
            c.flags = first & 0x0F;
            if (c.flags & Component::ChildPos)
                c.childPos = integerValue(true, "posizione del componente");
        }
        const std::size_t classAt = m_pos;
        c.className = shortString("nome di classe");
        if (c.className.empty())
            fail("nome di classe vuoto", classAt);
        c.name = shortString("nome di componente");
        c.properties = properties(depth + 1);
        while (peek() != 0)
            c.children.push_back(component(depth + 1));
        ++m_pos;
        return c;
    }

    std::string_view m_bytes;
    std::size_t m_pos;
    int m_record;
};

} // namespace

Component readRecord(std::string_view bytes, std::size_t &offset, int recordNumber)
{
    Reader reader(bytes, offset, recordNumber);
    Component c = reader.record();
    offset = reader.offset();
    return c;
}

std::vector<Component> readRecords(std::string_view bytes)
{
    std::vector<Component> records;
    std::size_t offset = 0;
    int number = 1;
    while (offset < bytes.size())
        records.push_back(readRecord(bytes, offset, number++));
    return records;
}

} // namespace platform::stream
