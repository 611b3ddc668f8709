/*
 * Reads component stream records. Scanner walks a whole record and validates it, and the value
 * views and cursors later rerun a Scanner from a saved StreamPlace to pull out one value or step
 * to the next entry on demand. A StreamPlace carries the bytes, a position, the record number for
 * messages and the nesting depth, so any cursor can rebuild a Scanner where it stands. scanRecord
 * checks the whole record before it returns its head. build then turns the views into an owning
 * Component tree.
 */
#include "platform/core/record_view.h"

#include "platform/core/errors.h"

#include <bit>
#include <cstring>

// The one reader of the stream's bytes. The scanner steps over values
// checking them: every count is checked against the bytes that remain before
// anything is taken, and nesting is bounded, so a truncated or hostile file
// ends in one ComponentStreamError naming the record and the byte. The
// cursors step over values the same way, and the tree is built from them.
namespace platform::stream {

namespace {

constexpr std::uint8_t code(TypeCode c)
{
    return static_cast<std::uint8_t>(c);
}

// type() rejects any type byte above QWord's code, and itemHead uses the same bound to tell a
// value type from a name letter.
constexpr std::uint8_t kLastCode = code(TypeCode::QWord);

// Gives zero for a byte that is not a signed integer type code, and otherwise that integer's byte
// count. integerValue treats 8 as the 64-bit case.
int widthOf(std::uint8_t type)
{
    return detail::integerWidth(static_cast<TypeCode>(type));
}

// Holds only a view, a position and a record number, so it is cheap to copy. The views build
// throwaway Scanners at saved places to redo a single step.
class Scanner {
public:
    explicit Scanner(const StreamPlace &place)
        : m_bytes(place.bytes), m_pos(place.at), m_record(place.record)
    {
    }

    std::size_t pos() const { return m_pos; }
    // A snapshot of the current position, from which a later Scanner resumes.
    StreamPlace place(int depth) const { return {m_bytes, m_pos, m_record, depth}; }

    // The exception carries the offset as well as the text, so a caller can locate the fault
    // without parsing the message.
    [[noreturn]] void fail(const std::string &what, std::size_t at) const
    {
        throw ComponentStreamError("Record " + std::to_string(m_record) + ": " + what + " al byte "
                                       + std::to_string(at),
                                   at);
    }

    std::size_t remaining() const { return m_bytes.size() - m_pos; }

    // Every fixed-size read calls this before it touches a byte, so a cut-off file fails at the
    // current position and never reads past the view.
    void need(std::size_t n) const
    {
        if (n > remaining())
            fail("fine del file inattesa", m_pos);
    }

    // Checked only on entering a list, a collection or a component. Each of those passes depth + 1
    // to what it contains, so one level is counted per nesting.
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

    // Reads n bytes, lowest byte first.
    std::uint64_t little(int n)
    {
        need(std::size_t(n));
        const std::uint64_t v = detail::little(m_bytes.data() + m_pos, n);
        m_pos += std::size_t(n);
        return v;
    }

    std::int64_t signedLittle(int n)
    {
        need(std::size_t(n));
        const std::int64_t v = detail::signedLittle(m_bytes.data() + m_pos, n);
        m_pos += std::size_t(n);
        return v;
    }

    // The error names `start`, the position of the length field, rather than the first byte of the
    // text.
    std::string_view take(std::size_t n, const char *what, std::size_t start)
    {
        if (n > remaining())
            fail(std::string(what) + " di " + std::to_string(n)
                     + " byte oltre la fine del file",
                 start);
        const std::string_view s = m_bytes.substr(m_pos, n);
        m_pos += n;
        return s;
    }

    // The length is a single byte, so the text is at most 255 bytes long.
    std::string_view shortString(const char *what)
    {
        const std::size_t start = m_pos;
        const std::size_t n = byte();
        return take(n, what, start);
    }

    // A length of 4 bytes, then that many units of `unit` bytes.
    std::string_view longString(std::size_t unit, const char *what)
    {
        const std::size_t start = m_pos;
        const std::uint64_t count = little(4);
        // The count is divided rather than multiplied, because count * unit could overflow a
        // 32-bit size_t. With 5 bytes left and unit 2, 5 / 2 = 2, so a count of 3 fails here.
        if (count > remaining() / unit)
            fail(std::string(what) + " di " + std::to_string(count * unit)
                     + " byte oltre la fine del file",
                 start);
        return take(static_cast<std::size_t>(count * unit), what, start);
    }

    std::int64_t integerValue(bool allow64, const char *what)
    {
        const std::size_t start = m_pos;
        const int width = widthOf(byte());
        // A byte that is not an integer type fails, and so does a 64-bit width where the caller
        // refuses one.
        if (width == 0 || (width == 8 && !allow64))
            fail(std::string(what) + " non intero", start);
        return signedLittle(width);
    }

    // The type byte of a value, checked.
    TypeCode type()
    {
        const std::size_t start = m_pos;
        const std::uint8_t t = byte();
        if (t > kLastCode)
            fail("tipo di valore sconosciuto (" + std::to_string(t) + ")", start);
        return static_cast<TypeCode>(t);
    }

    // Steps over the value's bytes after its type byte.
    void body(TypeCode type, int depth, std::size_t start)
    {
        // Fixed-size types are stepped over by their byte count, strings by their checked length.
        // Lists, collections and sets repeat until a zero byte, which is then consumed.
        switch (type) {
        case TypeCode::Null:
        case TypeCode::Nil:
        case TypeCode::False:
        case TypeCode::True:
            return;
        case TypeCode::Int8:
        case TypeCode::Int16:
        case TypeCode::Int32:
        case TypeCode::Int64:
            little(widthOf(code(type)));
            return;
        case TypeCode::QWord:
        case TypeCode::Currency:
        case TypeCode::Date:
            little(8);
            return;
        case TypeCode::Extended:
            // The 10 bytes of the 80-bit value are stepped over without being decoded.
            need(10);
            m_pos += 10;
            return;
        case TypeCode::Single:
            little(4);
            return;
        case TypeCode::String:
            shortString("stringa");
            return;
        case TypeCode::LString:
        case TypeCode::Utf8String:
            longString(1, "stringa");
            return;
        case TypeCode::WString:
        case TypeCode::UString:
            longString(2, "stringa");
            return;
        case TypeCode::Ident:
            shortString("identificatore");
            return;
        case TypeCode::Binary:
            longString(1, "dati binari");
            return;
        case TypeCode::Set:
            // Each name is a short string, and the zero byte that ends the set is consumed after
            // the loop.
            while (peek() != 0)
                shortString("nome");
            ++m_pos;
            return;
        case TypeCode::List:
            // The depth check comes before any item is read. Items are scanned one level deeper
            // than the list itself.
            enter(depth, start);
            for (;;) {
                // A fast pass over runs of plain integers and short strings comes first. value()
                // then handles any other type and reports any fault at the exact position.
                skipScalars();
                if (peek() == 0)
                    break;
                value(depth + 1);
            }
            ++m_pos;
            return;
        case TypeCode::Collection:
            enter(depth, start);
            while (peek() != 0) {
                itemHead();
                properties(depth + 1);
            }
            ++m_pos;
            return;
        }
    }

    // Steps over the integers and short strings that follow, the bulk of a
    // grid's cells, up to anything else or a value cut short.
    void skipScalars()
    {
        // Uses raw pointers with no per-value need() call. The two-byte minimum guarantees that a
        // short string's length byte is readable.
        const char *const first = m_bytes.data();
        const char *p = first + m_pos;
        const char *const end = first + m_bytes.size();
        for (;;) {
            const std::ptrdiff_t left = end - p;
            if (left < 2)
                break;
            std::ptrdiff_t size;
            switch (static_cast<TypeCode>(*p)) {
            case TypeCode::Int8:
                size = 2;
                break;
            case TypeCode::Int16:
                size = 3;
                break;
            case TypeCode::Int32:
                size = 5;
                break;
            case TypeCode::String:
                size = 2 + static_cast<std::uint8_t>(p[1]);
                break;
            default:
                // Any other type sets a size larger than what is left, which ends the fast pass.
                size = left + 1;
                break;
            }
            // A value that does not fit stops the fast pass unreported. With a length byte of 10
            // and 5 bytes left, size 12 > 5 breaks here, and the later value() call fails in
            // take() at that string's length byte.
            if (size > left)
                break;
            p += size;
        }
        m_pos = std::size_t(p - first);
    }

    void value(int depth)
    {
        const std::size_t start = m_pos;
        body(type(), depth, start);
    }

    // An item starts with the list marker, or with an order value. After an
    // order value one writer puts the list marker and another does not; the
    // marker is told from a one-letter property name by the byte two further
    // on, which is a value type after such a name and a letter otherwise.
    void itemHead(bool *hasOrder = nullptr, std::int32_t *order = nullptr)
    {
        const std::size_t start = m_pos;
        const std::uint8_t first = peek();
        if (first == code(TypeCode::List)) {
            ++m_pos;
        } else if (widthOf(first) != 0 && widthOf(first) != 8) {
            // An order value never accepts the 64-bit width.
            const auto value = static_cast<std::int32_t>(integerValue(false, "ordine"));
            if (hasOrder)
                *hasOrder = true, *order = value;
            // With fewer than two bytes left, no marker is taken, and the reads that follow report
            // the truncation.
            if (remaining() >= 2 && peek() == code(TypeCode::List)) {
                // A zero right after the list byte means an empty item whose properties end at
                // once. Fewer than three bytes left also settles it as the marker.
                const bool marker = m_bytes[m_pos + 1] == 0 || remaining() < 3
                                    || static_cast<std::uint8_t>(m_bytes[m_pos + 2]) > kLastCode;
                if (marker)
                    ++m_pos;
            }
        } else {
            // The first byte is neither the list marker nor a usable integer type.
            fail("elemento di collezione non valido (" + std::to_string(first) + ")", start);
        }
    }

    // Name-value pairs follow until a zero byte, which is consumed.
    void properties(int depth)
    {
        while (peek() != 0) {
            shortString("nome di proprietà");
            value(depth);
        }
        ++m_pos;
    }

    // A component up to its first property.
    ComponentView componentHead(int depth)
    {
        // The depth check comes before any byte is read, so deep nesting fails at the component's
        // first byte.
        enter(depth, m_pos);
        ComponentView c;
        const std::uint8_t first = peek();
        // A byte whose high nibble is all ones is a flags byte. Its low nibble holds the flags,
        // and a position integer follows only when ChildPos is set; that integer may be 64-bit.
        if ((first & 0xF0) == 0xF0) {
            ++m_pos;
            c.flags = first & 0x0F;
            if (c.flags & Component::ChildPos)
                c.childPos = integerValue(true, "posizione del componente");
        }
        const std::size_t classAt = m_pos;
        c.className = shortString("nome di classe");
        // The error points at the length byte of the class name.
        if (c.className.empty())
            fail("nome di classe vuoto", classAt);
        c.name = shortString("nome di componente");
        // The properties begin right after the name, one level deeper than the component.
        c.properties = place(depth + 1);
        return c;
    }

    // A component is its head, its properties, then child components until a zero byte, which is
    // consumed. Each child is one level deeper.
    void component(int depth)
    {
        componentHead(depth);
        properties(depth + 1);
        while (peek() != 0)
            component(depth + 1);
        ++m_pos;
    }

    void record()
    {
        const std::size_t start = m_pos;
        need(4);
        // Every record must begin with this four-byte signature before its top component.
        if (m_bytes.substr(m_pos, 4) != "TPF0")
            fail("manca la firma \"TPF0\"", start);
        m_pos += 4;
    }

private:
    std::string_view m_bytes;
    std::size_t m_pos;
    int m_record;
};

// Each pair of bytes becomes one unit, low byte first, so 0x34 0x12 becomes 0x1234. An odd
// trailing byte is dropped.
std::u16string fromLittle16(std::string_view raw)
{
    std::u16string units(raw.size() / 2, u'\0');
    for (std::size_t i = 0; i < units.size(); ++i)
        units[i] = static_cast<char16_t>(static_cast<std::uint8_t>(raw[2 * i])
                                         | (static_cast<std::uint8_t>(raw[2 * i + 1]) << 8));
    return units;
}

} // namespace

// --- values ---

TypeCode ValueView::checkedType(const StreamPlace &place)
{
    return Scanner(place).type();
}

std::size_t ValueView::scannedEnd() const
{
    // Scans the whole value from its type byte, nested lists and collections included, to find
    // where it ends.
    Scanner s(m_place);
    s.value(m_place.depth);
    return s.pos();
}

int ValueView::width() const
{
    // QWord is checked first, so the unsigned type reports width 8.
    return m_type == TypeCode::QWord ? 8 : widthOf(code(m_type));
}

std::int64_t ValueView::scannedInteger() const
{
    Scanner s(m_place);
    // Steps over the type byte.
    s.byte();
    switch (m_type) {
    case TypeCode::Int8:
    case TypeCode::Int16:
    case TypeCode::Int32:
    case TypeCode::Int64:
        return s.signedLittle(width());
    case TypeCode::QWord:
    case TypeCode::Currency:
        // QWord and Currency take the raw 8 bytes as stored. toValue casts QWord back to unsigned.
        return static_cast<std::int64_t>(s.little(8));
    default:
        // Other types give 0 rather than failing.
        return 0;
    }
}

std::array<std::uint8_t, 10> ValueView::raw80() const
{
    std::array<std::uint8_t, 10> raw{};
    // The array stays all zero for any type other than Extended.
    if (m_type == TypeCode::Extended) {
        Scanner s(m_place);
        s.byte();
        s.need(10);
        std::memcpy(raw.data(), m_place.bytes.data() + s.pos(), 10);
    }
    return raw;
}

double ValueView::number() const
{
    Scanner s(m_place);
    s.byte();
    switch (m_type) {
    case TypeCode::Extended:
        return extendedToDouble(raw80());
    case TypeCode::Single:
        // The 4 stored bytes are the float's bits, and the float widens exactly to double.
        return std::bit_cast<float>(static_cast<std::uint32_t>(s.little(4)));
    case TypeCode::Date:
        // The 8 bytes are taken as the bits of a double.
        return std::bit_cast<double>(s.little(8));
    default:
        return 0;
    }
}

StringKind ValueView::stringKind() const
{
    switch (m_type) {
    case TypeCode::LString:
        return StringKind::Long;
    case TypeCode::Utf8String:
        return StringKind::Utf8;
    case TypeCode::WString:
        return StringKind::Wide;
    case TypeCode::UString:
        return StringKind::Unicode;
    default:
        return StringKind::Short;
    }
}

std::string_view ValueView::stored() const
{
    // Fast path: m_size is read as the header plus the text. For a short string of 2 bytes, m_size
    // is 3 and head is 1, so the slice starts 2 bytes after the type byte and is 2 bytes long.
    if (m_type == TypeCode::String || m_type == TypeCode::LString
        || m_type == TypeCode::Utf8String)
        if (m_size != 0) {
            const std::size_t head = m_type == TypeCode::String ? 1 : 4;
            return m_place.bytes.substr(m_place.at + 1 + head, m_size - head);
        }
    // Otherwise the length field is read again through a Scanner, which checks it against the
    // bytes that remain.
    Scanner s(m_place);
    s.byte();
    switch (m_type) {
    case TypeCode::String:
        return s.shortString("stringa");
    case TypeCode::Ident:
        return s.shortString("identificatore");
    case TypeCode::LString:
    case TypeCode::Utf8String:
        return s.longString(1, "stringa");
    case TypeCode::WString:
    case TypeCode::UString:
        return s.longString(2, "stringa");
    case TypeCode::Binary:
        return s.longString(1, "dati binari");
    default:
        return {};
    }
}

std::string_view ValueView::utf8(std::string &scratch) const
{
    if (m_type != TypeCode::WString && m_type != TypeCode::UString)
        return stored();
    // The result points into `scratch`, so the caller's string must outlive the returned view and
    // must not be reused while the view is in use.
    scratch = utf16ToUtf8(fromLittle16(stored()));
    return scratch;
}

ListCursor ValueView::items() const
{
    StreamPlace inside = m_place;
    if (m_type == TypeCode::List) {
        // Steps past the list's type byte, so the cursor starts at the first item, one level
        // deeper.
        inside.at += 1;
        inside.depth += 1;
    } else {
        inside.bytes = {}; // no values
        inside.at = 0;
    }
    return ListCursor(inside);
}

ItemCursor ValueView::collection() const
{
    StreamPlace inside = m_place;
    if (m_type == TypeCode::Collection) {
        inside.at += 1;
        inside.depth += 1;
    } else {
        inside.bytes = {};
        inside.at = 0;
    }
    return ItemCursor(inside);
}

Value ValueView::toValue() const
{
    Value v;
    std::string scratch;
    switch (kind()) {
    case ValueKind::Null:
        return Value::null();
    case ValueKind::Nil:
        return Value::nil();
    case ValueKind::Boolean:
        return Value::fromBool(boolean());
    case ValueKind::Integer:
        // QWord becomes its own unsigned value and does not take the width-tagged integer form.
        if (qword())
            return Value::fromQWord(static_cast<std::uint64_t>(integer()));
        v.kind = ValueKind::Integer;
        v.width = width();
        v.integer = integer();
        return v;
    case ValueKind::Extended:
        v.kind = ValueKind::Extended;
        // Both are kept: the raw bytes, which the writer's extended() takes back, and a double
        // approximation for use.
        v.raw80 = raw80();
        v.number = extendedToDouble(v.raw80);
        return v;
    case ValueKind::Single:
        return Value::fromSingle(static_cast<float>(number()));
    case ValueKind::Currency:
        return Value::fromCurrency(integer());
    case ValueKind::Date:
        return Value::fromDate(number());
    case ValueKind::String:
        return Value::fromString(stringKind(), std::string(utf8(scratch)));
    case ValueKind::Ident:
        return Value::fromIdent(std::string(stored()));
    case ValueKind::Binary: {
        const std::string_view raw = stored();
        return Value::fromBinary(std::vector<std::uint8_t>(raw.begin(), raw.end()));
    }
    case ValueKind::Set: {
        v.kind = ValueKind::Set;
        // The names are read again from just after the type byte up to the set's zero byte.
        Scanner s(m_place);
        s.byte();
        while (s.peek() != 0)
            v.names.emplace_back(s.shortString("nome"));
        return v;
    }
    case ValueKind::List:
        v.kind = ValueKind::List;
        // Each item is converted in turn, recursing into nested lists.
        for (ListCursor items = this->items(); items.next();)
            v.items.push_back(items.value().toValue());
        return v;
    case ValueKind::Collection:
        v.kind = ValueKind::Collection;
        // Each item keeps its order flag and value, so writing the item back reproduces its head.
        for (ItemCursor items = collection(); items.next();) {
            CollectionItem item;
            item.hasOrder = items.hasOrder();
            item.order = items.order();
            for (PropertyCursor p = items.properties(); p.next();)
                item.properties.push_back({std::string(p.name()), p.value().toValue()});
            v.collection.push_back(std::move(item));
        }
        return v;
    }
    return v;
}

// --- cursors ---

bool PropertyCursor::next()
{
    // An empty place, as made for a value of the wrong type, yields nothing.
    if (m_place.bytes.empty())
        return false;
    Scanner s(m_place);
    // Before the next name is read, the value the caller last looked at is stepped over.
    if (m_current)
        s.value(m_place.depth);
    m_current = false;
    // Once the list is exhausted, `at` stays on the closing zero byte, and any further call
    // returns false again.
    m_place.at = s.pos();
    if (s.peek() == 0)
        return false;
    m_name = s.shortString("nome di proprietà");
    m_place.at = s.pos();
    // The view starts at the value's type byte.
    m_value = ValueView(m_place);
    m_current = true;
    return true;
}

bool ListCursor::pastTheEnd() const
{
    // peek throws when no byte remains; otherwise this returns false.
    Scanner(m_place).peek(); // refuses: the file ends inside the list
    return false;
}

bool ItemCursor::next()
{
    if (m_place.bytes.empty())
        return false;
    // The scan resumes at the current item's properties, so that they can be stepped over to reach
    // the next item.
    Scanner s(m_current ? m_properties : m_place);
    if (m_current)
        s.properties(m_place.depth);
    m_current = false;
    m_place.at = s.pos();
    if (s.peek() == 0)
        return false;
    // These are reset first, because an item with no order value leaves them untouched.
    m_hasOrder = false;
    m_order = 0;
    s.itemHead(&m_hasOrder, &m_order);
    // Saved so that properties() and the next call start from this item's first property.
    m_properties = s.place(m_place.depth);
    m_current = true;
    return true;
}

// --- components ---

bool ComponentView::find(std::string_view property, ValueView &value) const
{
    // A linear scan from the first property on each call. With duplicate names, the first one
    // wins.
    for (PropertyCursor p = propertyCursor(); p.next();)
        if (p.name() == property) {
            value = p.value();
            return true;
        }
    return false;
}

namespace {

// The component whose head is `view`, children included; `end` then stands
// after its end marker. Each child is built from where the one before it
// ended, so nothing is stepped over twice.
Component build(const ComponentView &view, std::size_t &end)
{
    Component c;
    c.flags = view.flags;
    c.childPos = view.childPos;
    c.className = view.className;
    c.name = view.name;
    PropertyCursor p = view.propertyCursor();
    while (p.next())
        c.properties.push_back({std::string(p.name()), p.value().toValue()});
    StreamPlace next = view.properties;
    // The +1 steps over the byte that closes the property list, so the first child begins there.
    next.at = p.end() + 1;
    // A fresh Scanner is built at `next` on each pass, because the recursive build call has moved
    // next.at past the child it built.
    for (Scanner s(next); s.peek() != 0; s = Scanner(next))
        c.children.push_back(build(s.componentHead(view.properties.depth), next.at));
    // Steps over the zero byte that ends the children.
    end = next.at + 1;
    return c;
}

} // namespace

Component ComponentView::toComponent() const
{
    std::size_t end = 0;
    // Only the tree is wanted, so the end position is dropped.
    return build(*this, end);
}

RecordView scanRecord(std::string_view bytes, std::size_t &offset, int recordNumber)
{
    // The record's top component is at depth 1.
    Scanner s({bytes, offset, recordNumber, 1});
    RecordView r;
    r.number = recordNumber;
    r.start = offset;
    s.record();
    // The head is read through a copy, so `s` stays at the head for the full scan that follows.
    Scanner head = s;
    static_cast<ComponentView &>(r) = head.componentHead(1);
    // The whole record is validated here. Any fault throws before `offset` is changed.
    s.component(1);
    r.end = s.pos();
    // The offset moves only after a successful scan, to the byte after the record, where
    // readRecords starts the next one.
    offset = r.end;
    return r;
}

} // namespace platform::stream
