/*
 * Writes component stream records into the caller's string as the caller calls each method.
 * beginRecord puts "TPF0" and the first component, each property() name comes before exactly one
 * value, and the begin/end pairs for components, lists and collections nest inside one another.
 * m_depth and the m_inList stack follow that nesting, so enter() can refuse nesting past maxDepth
 * and null() can refuse a Null inside a list. The size helpers, reserve() and the put functions
 * write the same bytes as integer() and text(), but into room laid out in advance. Every fault
 * throws ComponentStreamError, prefixed with the current component's name.
 */
#include "platform/core/record_writer.h"

#include "platform/core/errors.h"

#include <bit>

namespace platform::stream {

namespace {

constexpr std::uint8_t code(TypeCode c)
{
    return static_cast<std::uint8_t>(c);
}

// Width 8 holds any value. Any width other than 1, 2, 4 or 8, including the default 0, gives
// false, so integer() then falls back to smallestWidth.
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

// For example, 200 is past INT8_MAX (127) but fits in 2 bytes, so it gives 2, and -128 gives 1.
int smallestWidth(std::int64_t v)
{
    return fits(v, 1) ? 1 : fits(v, 2) ? 2 : fits(v, 4) ? 4 : 8;
}

// Any width other than 1, 2 or 4 maps to Int64, so callers pass only widths that fits() has
// accepted or that smallestWidth gave.
std::uint8_t integerCode(int width)
{
    return code(width == 1   ? TypeCode::Int8
                : width == 2 ? TypeCode::Int16
                : width == 4 ? TypeCode::Int32
                             : TypeCode::Int64);
}

// Puts the low byte first, so 0x1234 with n = 2 gives 0x34 and then 0x12. It returns the position
// after the last byte so that puts can chain.
char *putLittle(char *to, std::uint64_t v, int n)
{
    for (int i = 0; i < n; ++i)
        *to++ = static_cast<char>(v >> (8 * i));
    return to;
}

} // namespace

RecordWriter::RecordWriter(std::string &out) : m_out(out) {}

void RecordWriter::fail(const std::string &what) const
{
    throw ComponentStreamError("Componente \"" + m_component + "\": " + what);
}

// Runs before the caller raises m_depth, so the container being opened is checked at the depth it
// will stand at.
void RecordWriter::enter()
{
    if (m_depth > maxDepth)
        fail("annidamento oltre " + std::to_string(maxDepth) + " livelli");
}

void RecordWriter::little(std::uint64_t v, int n)
{
    for (int i = 0; i < n; ++i)
        byte(static_cast<std::uint8_t>(v >> (8 * i)));
}

// A name has a single length byte, which makes 255 the limit. The message quotes only the first 32
// bytes of the name.
void RecordWriter::shortName(std::string_view s)
{
    if (s.size() > 255)
        fail("nome \"" + std::string(s.substr(0, 32)) + "...\" più lungo di 255 byte");
    byte(static_cast<std::uint8_t>(s.size()));
    m_out += s;
}

// Lengths are written as four little-endian bytes and are capped at INT32_MAX.
void RecordWriter::length(std::size_t n)
{
    if (n > static_cast<std::size_t>(INT32_MAX))
        fail("valore più lungo di 2 GiB");
    little(n, 4);
}

// Resetting the depth and the list stack lets one writer begin a new record even after an earlier
// one was left unfinished by a throw.
void RecordWriter::beginRecord(std::string_view className, std::string_view name,
                               std::uint8_t flags, std::int64_t childPos)
{
    m_depth = 1;
    m_inList.clear();
    m_out += "TPF0";
    beginComponent(className, name, flags, childPos);
}

void RecordWriter::beginComponent(std::string_view className, std::string_view name,
                                  std::uint8_t flags, std::int64_t childPos)
{
    // Set before any check, so that every fault below names this component.
    m_component = name;
    enter();
    if (className.empty())
        fail("nome di classe vuoto");
    // A class name of 240 bytes or more would read as the prefix byte, so it
    // gets one (without flags) in front.
    if (flags != 0 || className.size() >= 0xF0) {
        byte(0xF0 | (flags & 0x0F));
        // childPos is written as an integer value right after the prefix, and only when the
        // ChildPos flag is set. The prefix byte keeps only the low four flag bits.
        if (flags & Component::ChildPos)
            integer(childPos);
    }
    shortName(className);
    shortName(name);
    ++m_depth;
    // Properties stand one level deeper, and a component is not a list, so Null values are allowed
    // in it.
    m_inList.push_back(false);
}

void RecordWriter::endProperties()
{
    byte(0);
}

void RecordWriter::endComponent()
{
    // endProperties ends the property list and this zero ends the children, so a component written
    // as documented ends with two zero bytes.
    byte(0);
    --m_depth;
    m_inList.pop_back();
}

void RecordWriter::property(std::string_view name)
{
    if (name.empty())
        fail("nome di proprietà vuoto");
    shortName(name);
}

void RecordWriter::null()
{
    // Only the innermost open container counts. A collection or component pushed false, so a Null
    // inside one of those is allowed even when an outer container is a list.
    if (!m_inList.empty() && m_inList.back())
        fail("valore nullo in una lista");
    byte(code(TypeCode::Null));
}

void RecordWriter::nil()
{
    byte(code(TypeCode::Nil));
}

void RecordWriter::integer(std::int64_t v, int width)
{
    // For example, integer(300, 1): 300 does not fit in one byte, so the width becomes 2 and the
    // bytes are the Int16 code, 0x2C, 0x01.
    if (!fits(v, width))
        width = smallestWidth(v);
    byte(integerCode(width));
    little(static_cast<std::uint64_t>(v), width);
}

std::size_t RecordWriter::integerSize(std::int64_t value)
{
    return 1 + std::size_t(smallestWidth(value));
}

std::size_t RecordWriter::textSize(std::size_t utf8Bytes) const
{
    if (utf8Bytes > static_cast<std::size_t>(INT32_MAX))
        fail("valore più lungo di 2 GiB");
    // For example, 10 bytes take 12 (type, length byte, text), and 300 bytes take 305 (type,
    // 4-byte length, text).
    return utf8Bytes <= 255 ? 2 + utf8Bytes : 5 + utf8Bytes;
}

std::size_t RecordWriter::reserve(std::size_t n)
{
    const std::size_t offset = m_out.size();
    // The extra n/8 + 4096 bytes is room for what follows. resize zero-fills the new bytes until
    // the put functions overwrite them. Pointers from at() can move when the string grows again,
    // but offsets stay valid.
    if (m_out.capacity() - offset < n)
        m_out.reserve(offset + n + n / 8 + 4096);
    m_out.resize(offset + n);
    return offset;
}

char *RecordWriter::putInteger(char *to, std::int64_t value)
{
    const int width = smallestWidth(value);
    *to++ = static_cast<char>(integerCode(width));
    return putLittle(to, static_cast<std::uint64_t>(value), width);
}

char *RecordWriter::putTextHead(char *to, std::size_t utf8Bytes)
{
    if (utf8Bytes <= 255) {
        *to++ = static_cast<char>(code(TypeCode::String));
        *to++ = static_cast<char>(utf8Bytes);
        return to;
    }
    *to++ = static_cast<char>(code(TypeCode::LString));
    return putLittle(to, utf8Bytes, 4);
}

void RecordWriter::qword(std::uint64_t value)
{
    byte(code(TypeCode::QWord));
    little(value, 8);
}

void RecordWriter::extended(const std::array<std::uint8_t, 10> &raw)
{
    byte(code(TypeCode::Extended));
    m_out.append(reinterpret_cast<const char *>(raw.data()), raw.size());
}

void RecordWriter::single(float value)
{
    byte(code(TypeCode::Single));
    little(std::bit_cast<std::uint32_t>(value), 4);
}

void RecordWriter::currency(std::int64_t tenThousandths)
{
    byte(code(TypeCode::Currency));
    little(static_cast<std::uint64_t>(tenThousandths), 8);
}

void RecordWriter::date(double days)
{
    byte(code(TypeCode::Date));
    little(std::bit_cast<std::uint64_t>(days), 8);
}

void RecordWriter::text(std::string_view utf8)
{
    string(utf8.size() <= 255 ? StringKind::Short : StringKind::Long, utf8);
}

void RecordWriter::utf16(std::string_view utf8, TypeCode type)
{
    const std::u16string units = utf8ToUtf16(utf8);
    byte(code(type));
    // The length counts UTF-16 units, not bytes, and each unit is written as two bytes, low byte
    // first.
    length(units.size());
    for (char16_t u : units)
        little(u, 2);
}

void RecordWriter::string(StringKind kind, std::string_view utf8)
{
    switch (kind) {
    case StringKind::Short:
    case StringKind::Long:
        // A Short kind holding more than 255 bytes is written as LString rather than refused.
        if (kind == StringKind::Short && utf8.size() <= 255) {
            byte(code(TypeCode::String));
            byte(static_cast<std::uint8_t>(utf8.size()));
        } else {
            byte(code(TypeCode::LString));
            length(utf8.size());
        }
        m_out += utf8;
        return;
    case StringKind::Utf8:
        byte(code(TypeCode::Utf8String));
        length(utf8.size());
        m_out += utf8;
        return;
    case StringKind::Wide:
        utf16(utf8, TypeCode::WString);
        return;
    case StringKind::Unicode:
        utf16(utf8, TypeCode::UString);
        return;
    }
}

void RecordWriter::ident(std::string_view name)
{
    byte(code(TypeCode::Ident));
    shortName(name);
}

void RecordWriter::boolean(bool value)
{
    byte(code(value ? TypeCode::True : TypeCode::False));
}

void RecordWriter::set(const std::vector<std::string> &names)
{
    byte(code(TypeCode::Set));
    for (const std::string &name : names) {
        // An empty member would write a zero length byte, which is the same byte as the set's end
        // marker.
        if (name.empty())
            fail("membro d'insieme vuoto");
        shortName(name);
    }
    byte(0);
}

void RecordWriter::binary(std::string_view bytes)
{
    byte(code(TypeCode::Binary));
    length(bytes.size());
    m_out += bytes;
}

void RecordWriter::beginList()
{
    enter();
    byte(code(TypeCode::List));
    ++m_depth;
    // Pushing true is what makes null() refuse Null values inside this list.
    m_inList.push_back(true);
}

void RecordWriter::endList()
{
    byte(0);
    --m_depth;
    m_inList.pop_back();
}

void RecordWriter::beginCollection()
{
    enter();
    byte(code(TypeCode::Collection));
    ++m_depth;
    m_inList.push_back(false);
}

void RecordWriter::beginItem()
{
    // Items leave m_depth and m_inList unchanged, so the item's properties are checked as members
    // of the collection.
    byte(code(TypeCode::List));
}

// The order value stands in place of the list marker, the form the
// platform's binary-to-text converter reads.
void RecordWriter::beginItem(std::int32_t order)
{
    integer(order);
}

void RecordWriter::endItem()
{
    byte(0);
}

void RecordWriter::endCollection()
{
    byte(0);
    --m_depth;
    m_inList.pop_back();
}

} // namespace platform::stream
