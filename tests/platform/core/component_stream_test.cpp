// The component stream: records read and written byte for byte as Free
// Pascal's converter makes them, every value type both ways, malformed input
// refused with its byte offset, and our records read back by the platform's
// own binary-to-text converter when the compiler is installed.
#include "platform/core/component_stream.h"

#include "platform/core/errors.h"
#include "platform/core/record_view.h"
#include "platform/core/record_writer.h"
#include "support/child_process.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <new>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

using namespace platform::stream;
using platform::ComponentStreamError;

// Heap blocks taken, to show what reads in place takes none per value. The
// sanitizers keep their own allocator.
#ifndef __SANITIZE_ADDRESS__
namespace {
std::atomic<long> heapBlocks{0};
}
void *operator new(std::size_t n)
{
    ++heapBlocks;
    if (void *p = std::malloc(n == 0 ? 1 : n))
        return p;
    throw std::bad_alloc();
}
// The replaced new takes its blocks from malloc, so free is their match.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void *p) noexcept
{
    std::free(p);
}
void operator delete(void *p, std::size_t) noexcept
{
    std::free(p);
}
#pragma GCC diagnostic pop
#endif

namespace {

const std::string kFixtures = VARNOK_STREAM_FIXTURES;

std::string readFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in.good()) << path;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string fixture(const std::string &name)
{
    return readFile(kFixtures + "/" + name + ".bin");
}

std::string bytes(std::initializer_list<int> values)
{
    // Each int becomes one char, so values from 128 to 255, such as 0xf0, go in as that same byte
    // in the string.
    std::string s;
    for (int v : values)
        s += static_cast<char>(v);
    return s;
}

// A short string as the stream stores a name: its length byte, then the bytes.
std::string ss(const std::string &s)
{
    // The length is cast to a single byte, so this is right only for names of up to 255 bytes. For
    // example, ss("TX") gives "\x02TX", which is three bytes.
    return static_cast<char>(s.size()) + s;
}

// A record of class TX named X1 whose properties are `body` (ended here).
std::string record(const std::string &body)
{
    // Traced layout: "TPF0" takes 4 bytes, class name "TX" 3 and name "X1" 3, so a body starts at
    // byte 10. After the body, the first zero ends the property list and the second ends the empty
    // child list. The byte offsets in the malformed cases count from this layout.
    return "TPF0" + ss("TX") + ss("X1") + body + bytes({0, 0});
}

Property prop(std::string name, Value value)
{
    return {std::move(name), std::move(value)};
}

Value integer(std::int64_t v)
{
    return Value::fromInteger(v);
}

Value text(std::string s)
{
    return Value::fromText(std::move(s));
}

Value list(std::vector<Value> items)
{
    return Value::fromList(std::move(items));
}

Value extendedRaw(std::initializer_list<int> raw)
{
    // Builds an Extended value straight from its ten stored bytes rather than through
    // fromExtended, so a test can give an exact bit pattern. The number field is then derived from
    // those same bytes, so both fields agree as a reader would set them.
    Value v;
    v.kind = ValueKind::Extended;
    int i = 0;
    for (int b : raw)
        v.raw80[i++] = static_cast<std::uint8_t>(b);
    v.number = extendedToDouble(v.raw80);
    return v;
}

Component component(std::string className, std::string name, std::vector<Property> properties,
                    std::vector<Component> children = {})
{
    Component c;
    c.className = std::move(className);
    c.name = std::move(name);
    c.properties = std::move(properties);
    c.children = std::move(children);
    return c;
}

Component editModel()
{
    // The tree that the "edit" fixture must read into and write back as. Property order matters,
    // because the whole written file is compared with the fixture.
    return component("TEdit", "Ed_int_pali",
                     {prop("Left", integer(120)), prop("Top", integer(48)),
                      prop("Width", integer(80)), prop("Height", integer(23)),
                      prop("Font.Name", text("Segoe UI")), prop("Font.Height", integer(-12)),
                      prop("TabOrder", integer(3)), prop("Text", text("1.20"))});
}

Component gridModel()
{
    // An item built with false and 0 carries no order value. The encoding test below shows that
    // such an item is written with no order bytes.
    CollectionItem first{false, 0, {prop("Title.Caption", text("N.")), prop("Width", integer(40))}};
    CollectionItem second{
        false, 0, {prop("Title.Caption", text("relaz.")), prop("Width", integer(500))}};
    // Cells holds a count of 5 followed by five column, row, text triples, 16 values in all. The
    // heap test writes a list of the same shape.
    return component(
        "TStringGrid", "StringGrid1",
        {prop("Left", integer(8)), prop("Top", integer(40)), prop("Width", integer(600)),
         prop("Height", integer(300)), prop("ColCount", integer(3)),
         prop("Columns", Value::fromCollection({first, second})),
         prop("DefaultRowHeight", integer(20)),
         prop("Options", Value::fromSet({"goFixedVertLine", "goFixedHorzLine", "goVertLine",
                                         "goHorzLine", "goRangeSelect", "goEditing"})),
         prop("PopupMenu", Value::fromIdent("PopupMenu1")), prop("RowCount", integer(3)),
         prop("TabOrder", integer(0)),
         prop("Cells", list({integer(5), integer(0), integer(1), text("1"), integer(0), integer(2),
                             text("2"), integer(1), integer(1), text("1"), integer(2), integer(1),
                             text("SLU"), integer(2), integer(2), text("SLE_qp")}))});
}

Component checkBoxModel()
{
    return component("TCheckBox", "CB_contrib_Taglio",
                     {prop("Left", integer(16)), prop("Top", integer(412)),
                      prop("Width", integer(150)), prop("Height", integer(19)),
                      prop("Caption", text("contributo del taglio")),
                      prop("Checked", Value::fromBool(true)),
                      prop("State", Value::fromIdent("cbChecked")), prop("TabOrder", integer(12))});
}

Component menuItemModel()
{
    return component("TMenuItem", "MenuItem21",
                     {prop("Caption", text("Mezzeria suola")),
                      prop("Checked", Value::fromBool(true)), prop("GroupIndex", integer(1)),
                      prop("RadioItem", Value::fromBool(true))});
}

Component mixedModel()
{
    Component label = component("TLabel", "Label1", {prop("Caption", text("x"))});
    // Each child has a different flag, so each prefix form the writer emits is covered. Panel2
    // also carries a child position of 2 and a child of its own.
    label.flags = Component::Inherited;
    Component frame = component("TFrame1", "Frame1", {});
    frame.flags = Component::Inline;
    Component panel = component("TPanel", "Panel2", {},
                                {component("TEdit", "Edit1", {prop("Text", text("0"))})});
    panel.flags = Component::ChildPos;
    panel.childPos = 2;
    // Left is negative, and Tag, Big and Negative need 32- and 64-bit integers. Ratio uses the raw
    // bytes that the float test reads as 0.1. Long's 267 bytes go past a short string's one-byte
    // length.
    return component(
        "TPanel", "Panel1",
        {prop("Left", integer(-300)), prop("Tag", integer(70000)),
         prop("Big", integer(1234567890123)), prop("Negative", integer(-5000000000)),
         prop("Ratio", extendedRaw({0xcd, 0xcc, 0xcc, 0xcc, 0xcc, 0xcc, 0xcc, 0xcc, 0xfb, 0x3f})),
         prop("Angle", Value::fromExtended(2.5)),
         prop("Wide", Value::fromString(StringKind::Wide, "x\xE2\x82\xACy")),
         prop("Accent", text("citt\xC3\xA0")), prop("Long", text(std::string(267, 'a'))),
         prop("Empty", text("")), prop("Visible", Value::fromBool(false)),
         prop("Anchors", Value::fromSet({})), prop("PopupMenu", Value::nil()),
         prop("Glyph.Data", Value::fromBinary({0x01, 0x02, 0xFF})),
         prop("Items.Strings", list({text("uno"), text("due")})),
         prop("Nested", list({integer(1), list({text("a"), Value::fromIdent("alNone")})}))},
        {component("TButton", "Button1", {prop("Caption", text("OK"))}), label, frame, panel});
}

// Pairs a fixture's file name without ".bin" with the tree that file must match.
struct FixtureCase {
    const char *name;
    Component model;
};

std::vector<FixtureCase> fixtureCases()
{
    // Order matters: the project-file test joins these in this order and indexes them as records 1
    // to 5.
    return {{"edit", editModel()},
            {"stringgrid", gridModel()},
            {"checkbox", checkBoxModel()},
            {"menuitem", menuItemModel()},
            {"mixed", mixedModel()}};
}

TEST(ComponentStream, ReadsAndWritesFreePascalRecordsByteForByte)
{
    // Each fixture is checked both ways. Reading must give the model, and writing the model must
    // give the file's exact bytes, so neither side can drift from the converter's layout.
    for (const FixtureCase &c : fixtureCases()) {
        SCOPED_TRACE(c.name);
        const std::string file = fixture(c.name);
        ASSERT_FALSE(file.empty());
        const std::vector<Component> read = readRecords(file);
        ASSERT_EQ(read.size(), 1u);
        EXPECT_TRUE(read[0] == c.model);
        EXPECT_EQ(writeRecord(c.model), file);
    }
}

// A grid's cells written value by value and read in place: the scan and a
// walk over every value take no heap block, however many values there are.
TEST(ComponentStream, ReadsInPlaceWithoutAHeapBlockPerValue)
{
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "heap blocks are not counted under the sanitizers";
#else
    // 100000 triples, 300001 values in all, so any per-value heap block would far outnumber the
    // bound checked below.
    constexpr int cells = 100000;
    std::string file;
    // The writer appends into file as it goes. Calls must nest in order: record, property, list,
    // values, end of list, end of properties, end of component.
    RecordWriter w(file);
    w.beginRecord("TStringGrid", "StringGrid1");
    w.property("Cells");
    w.beginList();
    // The first value of the list is the number of triples, as in the grid fixture.
    w.integer(cells);
    for (int k = 0; k < cells; ++k) {
        w.integer(k / 1000);
        w.integer(k % 1000);
        // Odd k get the 4-byte "1.20" and even k a 300-byte text. The 300-byte text is over the
        // 255-byte short string limit, so the walk reads both string kinds.
        w.text(k % 2 ? "1.20" : std::string(300, 'x'));
    }
    w.endList();
    w.endProperties();
    w.endComponent();

    // Taken after the file is fully written, so only the scan, the lookup and the walk are
    // counted.
    const long before = heapBlocks;
    std::size_t offset = 0;
    // scanRecord moves offset past the record it read. The check below that offset equals
    // file.size() shows that exactly one whole record was consumed.
    const RecordView record = scanRecord(file, offset);
    ValueView list;
    ASSERT_TRUE(record.find("Cells", list));
    std::int64_t sum = 0;
    std::size_t textBytes = 0;
    // One scratch string is declared outside the loop and handed to every utf8 call, instead of a
    // new string per value.
    std::string scratch;
    for (ListCursor items = list.items(); items.next();) {
        const ValueView v = items.value();
        if (v.kind() == ValueKind::Integer)
            sum += v.integer();
        else
            textBytes += v.utf8(scratch).size();
    }
    // The bound is two blocks whatever the value of cells, so a cost per value would fail here.
    EXPECT_LE(heapBlocks - before, 2);
    EXPECT_EQ(offset, file.size());
    // Worked sum. The leading count adds 100000. k/1000 runs over 0..99, each value 1000 times,
    // giving 1000 × 4950. k%1000 runs over 0..999, each value 100 times, giving 100 × 499500.
    EXPECT_EQ(sum, cells + 1000 * (99 * 100 / 2) + 100 * (999 * 1000 / 2));
    // The 50000 odd k give 4 bytes each and the 50000 even k give 300 each: 50000 × 304 =
    // 15,200,000 bytes.
    EXPECT_EQ(textBytes, std::size_t(cells / 2 * (300 + 4)));
    // The same record held whole, as the tree reader gives it: heap blocks
    // that grow with the values, which the count above would show.
    const long tree = heapBlocks;
    // readRecord also advances offset, so it is reset to the record's start first.
    offset = 0;
    const Component whole = readRecord(file, offset);
    // More than 25000 blocks for the tree, far above the bound of two. This shows that the count
    // used above would notice allocation per value.
    EXPECT_GT(heapBlocks - tree, cells / 4);
    // The in-place view, turned into a tree, must equal the tree reader's result.
    EXPECT_TRUE(record.toComponent() == whole);
#endif
}

// A list of texts at the bounds of the short string's one-byte length
// (127 | 128, 255 | 256 bytes; accented ones cross them by their bytes),
// written value by value and laid out by measure, is read back whole:
// through the scanner, the cursors and the tree.
TEST(ComponentStream, TextsAtTheShortStringBoundsReadBack)
{
    std::vector<std::string> texts;
    // Ten byte lengths around 127/128 and 255/256. Each length of 3 or more also gets two accented
    // variants of the same byte length: n−2 't's plus a 2-byte character, and n−3 plus a 3-byte
    // one. That makes 26 texts, some with fewer characters than bytes.
    for (std::size_t n : {0u, 1u, 126u, 127u, 128u, 129u, 254u, 255u, 256u, 257u}) {
        texts.push_back(std::string(n, 't'));
        if (n >= 3) {
            texts.push_back(std::string(n - 2, 't') + "\xC3\xA0");     // ends in "à"
            texts.push_back(std::string(n - 3, 't') + "\xE2\x82\xAC"); // ends in "€"
        }
    }
    std::string file;
    RecordWriter w(file);
    w.beginRecord("TStringGrid", "StringGrid1");
    w.property("Written");
    w.beginList();
    for (const std::string &t : texts) {
        w.text(t);
        // If a text's length prefix were miscounted, the reader would land inside the text, and
        // this 7 would not read back where the checks expect it.
        w.integer(7); // a value after each, read only if the length was right
    }
    w.endList();
    w.property("LaidOut");
    w.beginList();
    std::size_t size = 0;
    // The total is computed before any byte is written. textSize gives the head plus the bytes of
    // a text of that length, and integerSize gives the encoded size of the 7.
    for (const std::string &t : texts)
        size += w.textSize(t.size()) + RecordWriter::integerSize(7);
    // reserve hands back an offset into file. The pointer is taken with at() only after the
    // reservation, and nothing else is written through the writer while the pointer is in use.
    const std::size_t start = w.reserve(size);
    char *to = w.at(start);
    for (const std::string &t : texts) {
        // putTextHead writes only the type and length, and the caller copies the bytes. Each put
        // returns the position just past what it wrote, so the calls chain.
        to = RecordWriter::putTextHead(to, t.size());
        to = std::copy(t.begin(), t.end(), to);
        to = RecordWriter::putInteger(to, 7);
    }
    // The hand-laid bytes must fill the reservation exactly. With a shortfall the list would hold
    // leftover bytes; with an excess the writes would run past it.
    ASSERT_EQ(std::size_t(to - w.at(start)), size);
    w.endList();
    // Each also as a property's own value, which is read apart from lists.
    for (std::size_t i = 0; i < texts.size(); ++i) {
        // Properties T0, T1 and so on, one per text, in the same order as texts.
        w.property("T" + std::to_string(i));
        w.text(texts[i]);
    }
    w.endProperties();
    w.endComponent();

    std::size_t offset = 0;
    const RecordView view = scanRecord(file, offset);
    EXPECT_EQ(offset, file.size());
    for (const char *name : {"Written", "LaidOut"}) {
        SCOPED_TRACE(name);
        ValueView list;
        ASSERT_TRUE(view.find(name, list));
        ListCursor items = list.items();
        for (const std::string &t : texts) {
            ASSERT_TRUE(items.next());
            std::string scratch;
            // 255 bytes is the last length that stays a short string, and 256 on is a long string.
            // The count is in bytes, so an accented text of 256 bytes is long even with fewer
            // characters.
            EXPECT_EQ(items.value().stringKind(), t.size() <= 255 ? StringKind::Short : StringKind::Long);
            EXPECT_EQ(items.value().utf8(scratch), t) << t.size() << " bytes";
            ASSERT_TRUE(items.next());
            EXPECT_EQ(items.value().integer(), 7) << "after " << t.size() << " bytes";
        }
        // After 2 × 26 values, the list must be exhausted.
        EXPECT_FALSE(items.next());
    }
    for (std::size_t i = 0; i < texts.size(); ++i) {
        ValueView value;
        ASSERT_TRUE(view.find("T" + std::to_string(i), value)) << i;
        std::string scratch;
        EXPECT_EQ(value.utf8(scratch), texts[i]) << texts[i].size() << " bytes";
    }
    offset = 0;
    const Component tree = readRecord(file, offset);
    // The properties are Written, LaidOut, then one property per text, in writing order.
    ASSERT_EQ(tree.properties.size(), 2 + texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i)
        EXPECT_EQ(tree.properties[2 + i].value.text, texts[i]) << texts[i].size() << " bytes";
    // Both lists alternate a text and the 7, so the texts sit at the even indexes.
    for (const auto &p : {tree.properties[0], tree.properties[1]}) {
        ASSERT_EQ(p.value.items.size(), 2 * texts.size());
        for (std::size_t i = 0; i < texts.size(); ++i)
            EXPECT_EQ(p.value.items[2 * i].text, texts[i]) << p.name << " " << texts[i].size();
    }
}

TEST(ComponentStream, ReadsConsecutiveRecordsOfAProjectFile)
{
    std::string file;
    // The byte offset where each fixture starts in the joined file.
    std::vector<std::size_t> starts;
    for (const FixtureCase &c : fixtureCases()) {
        starts.push_back(file.size());
        file += fixture(c.name);
    }
    const std::vector<Component> read = readRecords(file);
    ASSERT_EQ(read.size(), 5u);
    EXPECT_EQ(read[1].name, "StringGrid1");
    EXPECT_EQ(read[4].children.size(), 4u);

    // Reads only the third record, starting from its offset. Afterwards offset must sit exactly at
    // the fourth record's start.
    std::size_t offset = starts[2];
    EXPECT_EQ(readRecord(file, offset, 3).name, "CB_contrib_Taglio");
    EXPECT_EQ(offset, starts[3]);
    // Empty input gives no records and no error, unlike "TP", which is refused in the malformed
    // test.
    EXPECT_TRUE(readRecords("").empty());
}

TEST(ComponentStream, FindsPropertiesByDottedName)
{
    const Component grid = gridModel();
    // Properties index 5 of the grid is Columns. Its second item holds "relaz.".
    const Property *cells = findProperty(grid, "Cells");
    ASSERT_NE(cells, nullptr);
    EXPECT_EQ(cells->value.items.size(), 16u);
    const Property *title = findProperty(grid.properties[5].value.collection[1].properties,
                                         "Title.Caption");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->value.text, "relaz.");
    EXPECT_EQ(findProperty(editModel(), "Font.Name")->value.text, "Segoe UI");
    // A dotted name matches only as a whole, so "Font" finds nothing even though Font.Name exists.
    // "text" finds nothing beside "Text", so matching keeps case.
    EXPECT_EQ(findProperty(editModel(), "Font"), nullptr);
    EXPECT_EQ(findProperty(editModel(), "text"), nullptr);
}

// Each value as the only property "P" of a record: its exact bytes after the
// name, and the same value read back.
struct EncodingCase {
    // The property's bytes after the name "P", starting with the value's type byte.
    const char *what;
    Value value;
    std::string encoded;
};

TEST(ComponentStream, WritesEachValueTypeAndReadsItBack)
{
    CollectionItem plain{false, 0, {prop("Width", integer(40))}};
    CollectionItem ordered{true, 3, {prop("Width", integer(40))}};
    CollectionItem empty{false, 0, {}};
    // Lengths of 255 and 256 bytes straddle the short string's one-byte length.
    const std::string s255(255, 'x');
    const std::string s256(256, 'x');
    // Integers take the smallest width that holds them: 127 and −128 fit one byte, 128 needs two,
    // 32768 needs four, and 2147483648 needs eight. Texts up to 255 bytes are short strings, and
    // 256 switches to a four-byte length. Wide and Unicode lengths count UTF-16 units: "x€y" is 3,
    // and one character beyond the BMP is 2, a surrogate pair.
    const std::vector<EncodingCase> cases = {
        {"int8 max", integer(127), bytes({2, 0x7f})},
        {"int8 min", integer(-128), bytes({2, 0x80})},
        {"int16 above int8", integer(128), bytes({3, 0x80, 0})},
        {"int16 min", integer(-32768), bytes({3, 0, 0x80})},
        {"int32 above int16", integer(32768), bytes({4, 0, 0x80, 0, 0})},
        {"int32 min", integer(INT32_MIN), bytes({4, 0, 0, 0, 0x80})},
        {"int64 above int32", integer(2147483648LL), bytes({0x13, 0, 0, 0, 0x80, 0, 0, 0, 0})},
        {"int64 min", integer(INT64_MIN), bytes({0x13, 0, 0, 0, 0, 0, 0, 0, 0x80})},
        {"qword", Value::fromQWord(UINT64_MAX), bytes({0x16, 255, 255, 255, 255, 255, 255, 255, 255})},
        {"extended", Value::fromExtended(1.5), bytes({5, 0, 0, 0, 0, 0, 0, 0, 0xc0, 0xff, 0x3f})},
        {"negative extended", Value::fromExtended(-2.0), bytes({5, 0, 0, 0, 0, 0, 0, 0, 0x80, 0, 0xc0})},
        {"single", Value::fromSingle(0.5f), bytes({0x0f, 0, 0, 0, 0x3f})},
        {"currency", Value::fromCurrency(123456), bytes({0x10, 0x40, 0xe2, 1, 0, 0, 0, 0, 0})},
        {"date", Value::fromDate(45000.25), bytes({0x11, 0, 0, 0, 0, 0x08, 0xf9, 0xe5, 0x40})},
        {"text", text("1.20"), bytes({6, 4}) + "1.20"},
        {"empty text", text(""), bytes({6, 0})},
        {"non-ASCII text as its UTF-8 bytes", text("citt\xC3\xA0"), bytes({6, 6}) + "citt\xC3\xA0"},
        {"text of 255 bytes", text(s255), bytes({6, 255}) + s255},
        {"text of 256 bytes", text(s256), bytes({0x0c, 0, 1, 0, 0}) + s256},
        {"long string", Value::fromString(StringKind::Long, "ab"), bytes({0x0c, 2, 0, 0, 0}) + "ab"},
        {"UTF-8 string", Value::fromString(StringKind::Utf8, "\xC3\xA0"),
         bytes({0x14, 2, 0, 0, 0, 0xc3, 0xa0})},
        {"wide string", Value::fromString(StringKind::Wide, "x\xE2\x82\xACy"),
         bytes({0x12, 3, 0, 0, 0, 'x', 0, 0xac, 0x20, 'y', 0})},
        {"unicode string beyond the BMP", Value::fromString(StringKind::Unicode, "\xF0\x9F\x98\x80"),
         bytes({0x15, 2, 0, 0, 0, 0x3d, 0xd8, 0x00, 0xde})},
        {"empty wide string", Value::fromString(StringKind::Wide, ""), bytes({0x12, 0, 0, 0, 0})},
        {"identifier", Value::fromIdent("PopupMenu1"), bytes({7}) + ss("PopupMenu1")},
        {"false", Value::fromBool(false), bytes({8})},
        {"true", Value::fromBool(true), bytes({9})},
        {"set", Value::fromSet({"goEditing", "goVertLine"}),
         bytes({0x0b}) + ss("goEditing") + ss("goVertLine") + bytes({0})},
        {"empty set", Value::fromSet({}), bytes({0x0b, 0})},
        {"list", list({integer(1), text("a")}), bytes({1, 2, 1, 6, 1, 'a', 0})},
        {"nested list", list({list({}), list({Value::nil()})}), bytes({1, 1, 0, 1, 0x0d, 0, 0})},
        {"collection", Value::fromCollection({plain, empty}),
         bytes({0x0e, 1}) + ss("Width") + bytes({2, 40, 0, 1, 0, 0})},
        {"collection item with an order value", Value::fromCollection({ordered}),
         bytes({0x0e, 2, 3}) + ss("Width") + bytes({2, 40, 0, 0})},
        {"empty collection", Value::fromCollection({}), bytes({0x0e, 0})},
        {"binary", Value::fromBinary({1, 2, 255}), bytes({0x0a, 3, 0, 0, 0, 1, 2, 255})},
        {"empty binary", Value::fromBinary({}), bytes({0x0a, 0, 0, 0, 0})},
        {"nil", Value::nil(), bytes({0x0d})},
        {"null", Value::null(), bytes({0})},
    };
    // Each case becomes the only property of a record. Its exact bytes are checked, then the
    // read-back tree must equal the one written.
    for (const EncodingCase &c : cases) {
        SCOPED_TRACE(c.what);
        const Component written = component("TX", "X1", {prop("P", c.value)});
        const std::string encoded = writeRecord(written);
        // record() supplies the fixed head and both end bytes, so only the property's own bytes
        // differ per case.
        EXPECT_EQ(encoded, record(ss("P") + c.encoded));
        const std::vector<Component> read = readRecords(encoded);
        ASSERT_EQ(read.size(), 1u);
        EXPECT_TRUE(read[0] == written);
    }
}

TEST(ComponentStream, KeepsTheIntegerWidthItWasGivenWhenTheValueFits)
{
    struct Case {
        std::int64_t value;
        int width;
        std::string encoded;
    };
    // Width is in bytes. 5 with width 8 or 4 keeps that width. 300 does not fit one byte and takes
    // two, 0x012C little-endian as 0x2c, 1. Width 3 matches no integer form, so the smallest is
    // used.
    const std::vector<Case> cases = {
        {5, 8, bytes({0x13, 5, 0, 0, 0, 0, 0, 0, 0})},
        {5, 4, bytes({4, 5, 0, 0, 0})},
        {300, 1, bytes({3, 0x2c, 1})},        // does not fit: the smallest that does
        {5, 0, bytes({2, 5})},                // no width: the smallest
        {-1, 3, bytes({2, 0xff})},            // no such width: the smallest
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        Value v = integer(c.value);
        v.width = c.width;
        const std::string encoded = writeRecord(component("TX", "X1", {prop("P", v)}));
        EXPECT_EQ(encoded, record(ss("P") + c.encoded));
        // The read-back value must be the same integer whatever width was written.
        EXPECT_EQ(readRecords(encoded)[0].properties[0].value.integer, c.value);
    }
}

// Forms that other writers emit and ours does not.
struct FormCase {
    const char *what;
    std::string input;
    Component expected;
};

TEST(ComponentStream, ReadsTheFormsOtherWritersEmit)
{
    // Order values 5, 300 (which needs 16 bits) and 7, the last with no properties.
    CollectionItem ordered{true, 5, {prop("A", integer(1))}};
    CollectionItem orderedLong{true, 300, {prop("Width", integer(1))}};
    CollectionItem orderedEmpty{true, 7, {}};
    Component topInherited = component("TX", "X1", {});
    topInherited.flags = Component::Inherited;
    Component child = component("TB", "B1", {});
    child.flags = Component::ChildPos | Component::Inherited;
    child.childPos = 1000;
    // Our writer puts an order value straight before the item's properties, as the encoding test
    // shows. These hand-built inputs also put a list byte after it, use a 16-bit order value, or
    // carry a prefix byte our writer leaves out.
    const std::vector<FormCase> cases = {
        {"order value then the list marker, one-letter name",
         record(ss("C") + bytes({0x0e, 2, 5, 1}) + ss("A") + bytes({2, 1, 0, 0})),
         component("TX", "X1", {prop("C", Value::fromCollection({ordered}))})},
        {"order value without the list marker, one-letter name",
         record(ss("C") + bytes({0x0e, 2, 5}) + ss("A") + bytes({2, 1, 0, 0})),
         component("TX", "X1", {prop("C", Value::fromCollection({ordered}))})},
        {"16-bit order value then the list marker",
         record(ss("C") + bytes({0x0e, 3, 0x2c, 1, 1}) + ss("Width") + bytes({2, 1, 0, 0})),
         component("TX", "X1", {prop("C", Value::fromCollection({orderedLong}))})},
        {"empty item after an order value and the list marker",
         record(ss("C") + bytes({0x0e, 2, 7, 1, 0, 0})),
         component("TX", "X1", {prop("C", Value::fromCollection({orderedEmpty}))})},
        {"prefix byte without flags", "TPF0" + bytes({0xf0}) + ss("TX") + ss("X1") + bytes({0, 0}),
         component("TX", "X1", {})},
        {"inherited record", "TPF0" + bytes({0xf1}) + ss("TX") + ss("X1") + bytes({0, 0}),
         topInherited},
        {"child position as a 16-bit integer",
         "TPF0" + ss("TX") + ss("X1") + bytes({0, 0xf3, 3, 0xe8, 3}) + ss("TB") + ss("B1")
             + bytes({0, 0, 0}),
         component("TX", "X1", {}, {child})},
    };
    for (const FormCase &c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<Component> read = readRecords(c.input);
        ASSERT_EQ(read.size(), 1u);
        EXPECT_TRUE(read[0] == c.expected);
    }
}

TEST(ComponentStream, ConvertsTheExtendedFloat)
{
    // The smallest subnormal double must survive the trip through the wider format.
    const double tiny = std::numeric_limits<double>::denorm_min();
    for (double d : {0.0, -0.0, 1.5, -2.5, 0.1, 1e300, -1e-300, tiny, 123456.789,
                     std::numeric_limits<double>::infinity()}) {
        SCOPED_TRACE(d);
        const double back = extendedToDouble(doubleToExtended(d));
        // Exact equality, since each double tested must come back as the same value. signbit
        // catches −0.0, which == would accept as 0.0.
        EXPECT_EQ(back, d);
        EXPECT_EQ(std::signbit(back), std::signbit(d));
    }
    // NaN never equals itself, so only isnan is checked.
    EXPECT_TRUE(std::isnan(extendedToDouble(doubleToExtended(std::nan("")))));
    // Free Pascal's 0.1, rounded from 64 bits of significand.
    EXPECT_EQ(extendedRaw({0xcd, 0xcc, 0xcc, 0xcc, 0xcc, 0xcc, 0xcc, 0xcc, 0xfb, 0x3f}).number, 0.1);
    // Beyond a double's range: infinity, and below it: zero.
    EXPECT_EQ(extendedRaw({0, 0, 0, 0, 0, 0, 0, 0x80, 0xfe, 0x7f}).number, HUGE_VAL);
    // An exponent below the double's range reads as zero.
    EXPECT_EQ(extendedRaw({0, 0, 0, 0, 0, 0, 0, 0x80, 0x01, 0x80}).number, 0.0);
    EXPECT_TRUE(std::isnan(extendedRaw({1, 0, 0, 0, 0, 0, 0, 0xc0, 0xff, 0x7f}).number));
}

TEST(ComponentStream, ConvertsUtf16)
{
    // Characters beyond the BMP pass both ways as surrogate pairs. An unpaired high or low
    // surrogate becomes U+FFFD, whose UTF-8 form is EF BF BD.
    EXPECT_EQ(utf16ToUtf8(u"x\u20ACy\U0001F600"), "x\xE2\x82\xACy\xF0\x9F\x98\x80");
    EXPECT_EQ(utf16ToUtf8(std::u16string{u'a', char16_t(0xD800), u'b'}), "a\xEF\xBF\xBD" "b");
    EXPECT_EQ(utf16ToUtf8(std::u16string{char16_t(0xDC00)}), "\xEF\xBF\xBD");
    EXPECT_EQ(utf8ToUtf16("x\xE2\x82\xACy\xF0\x9F\x98\x80"), u"x\u20ACy\U0001F600");
    // Broken sequences: a stray continuation, a truncated lead, an overlong
    // form and an encoded surrogate each become one replacement per byte read.
    EXPECT_EQ(utf8ToUtf16("\x80"), u"\uFFFD");
    EXPECT_EQ(utf8ToUtf16("a\xE2\x82"), u"a\uFFFD\uFFFD");
    EXPECT_EQ(utf8ToUtf16("\xC0\xAF"), u"\uFFFD\uFFFD");
    EXPECT_EQ(utf8ToUtf16("\xED\xA0\x80"), u"\uFFFD\uFFFD\uFFFD");
}

// Malformed input: one message naming the record and the byte.
struct MalformedCase {
    const char *what;
    std::string input;
    std::string message;
    std::size_t offset;
};

std::string nestedLists(int depth)
{
    // depth list bytes each open a list, then depth zeros close them, all as the value of "P".
    return record(ss("P") + std::string(depth, '\x01') + std::string(depth, '\0'));
}

std::string nestedComponents(int depth)
{
    // Each level is a component header whose properties end at once, with the next level as its
    // first child. That is 6 bytes per level after the 4-byte signature, and the trailing zeros
    // close all child lists.
    std::string s = "TPF0";
    for (int i = 0; i < depth; ++i)
        s += ss("TX") + ss("X") + bytes({0});
    return s + std::string(depth, '\0');
}

TEST(ComponentStream, RefusesMalformedInputWithItsOffset)
{
    // The offsets in the last two cases take this fixture as 110 bytes long.
    const std::string edit = fixture("edit");
    // Traced offsets: 12 is just after "P"'s name (4+3+3+2), where the type byte sits, and 13 is
    // just past it. 196 is 4 + 32 × 6, the start of the 33rd nested component. 114 is 110 + 4,
    // past the second signature. Lengths are read as unsigned little-endian: the wide string's
    // 2^31 units of two bytes are reported as 4294967296 bytes without wrapping.
    const std::vector<MalformedCase> cases = {
        {"wrong signature", "TPF1" + ss("TX") + ss("X1") + bytes({0, 0}),
         "Record 1: manca la firma \"TPF0\" al byte 0", 0},
        {"text form instead of binary", "object X1: TX\nend\n",
         "Record 1: manca la firma \"TPF0\" al byte 0", 0},
        {"shorter than the signature", "TP", "Record 1: fine del file inattesa al byte 0", 0},
        {"unknown value type", record(ss("P") + bytes({0x17})),
         "Record 1: tipo di valore sconosciuto (23) al byte 12", 12},
        {"short string past the end", "TPF0" + ss("TX") + ss("X1") + ss("P") + bytes({6, 16}) + "ab",
         "Record 1: stringa di 16 byte oltre la fine del file al byte 13", 13},
        {"long string of absurd length", record(ss("P") + bytes({0x0c, 255, 255, 255, 255})),
         "Record 1: stringa di 4294967295 byte oltre la fine del file al byte 13", 13},
        {"wide string of absurd length", record(ss("P") + bytes({0x12, 0, 0, 0, 0x80})),
         "Record 1: stringa di 4294967296 byte oltre la fine del file al byte 13", 13},
        {"binary of absurd length", record(ss("P") + bytes({0x0a, 0, 0, 0, 0x7f})),
         "Record 1: dati binari di 2130706432 byte oltre la fine del file al byte 13", 13},
        {"class name past the end", "TPF0" + bytes({200}) + "TX",
         "Record 1: nome di classe di 200 byte oltre la fine del file al byte 4", 4},
        {"empty class name", "TPF0" + bytes({0, 0, 0, 0}), "Record 1: nome di classe vuoto al byte 4",
         4},
        {"collection item of the wrong type", record(ss("C") + bytes({0x0e, 6, 0})),
         "Record 1: elemento di collezione non valido (6) al byte 13", 13},
        {"child position that is not an integer",
         "TPF0" + bytes({0xf2, 6, 1, 'x'}) + ss("TX") + ss("X1") + bytes({0, 0}),
         "Record 1: posizione del componente non intero al byte 5", 5},
        {"list nested too deep", nestedLists(40), "Record 1: annidamento oltre 32 livelli al byte 43",
         43},
        {"components nested too deep", nestedComponents(40),
         "Record 1: annidamento oltre 32 livelli al byte 196", 196},
        {"end of the component missing", "TPF0" + ss("TX") + ss("X1") + bytes({0}),
         "Record 1: fine del file inattesa al byte 11", 11},
        {"second record broken", edit + "TPF0" + bytes({5}),
         "Record 2: nome di classe di 5 byte oltre la fine del file al byte 114", 114},
        {"garbage after a record", edit + "x", "Record 2: fine del file inattesa al byte 110", 110},
    };
    for (const MalformedCase &c : cases) {
        SCOPED_TRACE(c.what);
        try {
            // readRecords must throw. Reaching ADD_FAILURE means it accepted the input.
            readRecords(c.input);
            ADD_FAILURE() << "no error";
        } catch (const ComponentStreamError &e) {
            EXPECT_EQ(std::string(e.what()), c.message);
            EXPECT_EQ(e.offset(), c.offset);
        }
    }
    // The limit itself is still read.
    EXPECT_NO_THROW(readRecords(nestedLists(31)));
    EXPECT_NO_THROW(readRecords(nestedComponents(32)));
}

TEST(ComponentStream, RefusesEveryTruncationOfEveryFixture)
{
    for (const FixtureCase &c : fixtureCases()) {
        SCOPED_TRACE(c.name);
        const std::string file = fixture(c.name);
        // Every proper prefix, from 1 byte up to one byte short of the whole file.
        for (std::size_t n = 1; n < file.size(); ++n) {
            SCOPED_TRACE(n);
            try {
                readRecords(std::string_view(file).substr(0, n));
                ADD_FAILURE() << "no error";
            } catch (const ComponentStreamError &e) {
                // The reported byte never lies beyond the truncated end.
                EXPECT_LE(e.offset(), n);
                // rfind at position 0 is a prefix test, so the error must be blamed on the first
                // record.
                EXPECT_EQ(std::string(e.what()).rfind("Record 1: ", 0), 0u) << e.what();
            }
        }
    }
}

TEST(ComponentStream, RefusesToWriteWhatCannotBeReadBack)
{
    struct Case {
        const char *what;
        Component component;
        std::string message;
    };
    // An integer wrapped in 32 lists.
    Value nestedTooDeep = integer(1);
    for (int i = 0; i < 32; ++i)
        nestedTooDeep = list({nestedTooDeep});
    // Writer errors name the component, not a byte, so the offset is noOffset.
    const std::vector<Case> cases = {
        {"empty class name", component("", "X1", {}), "Componente \"X1\": nome di classe vuoto"},
        {"empty property name", component("TX", "X1", {prop("", integer(1))}),
         "Componente \"X1\": nome di proprietà vuoto"},
        {"overlong name", component("TX", std::string(256, 'n'), {}),
         "Componente \"" + std::string(256, 'n') + "\": nome \"" + std::string(32, 'n')
             + "...\" più lungo di 255 byte"},
        {"empty set member", component("TX", "X1", {prop("S", Value::fromSet({"a", ""}))}),
         "Componente \"X1\": membro d'insieme vuoto"},
        {"null inside a list", component("TX", "X1", {prop("L", list({Value::null()}))}),
         "Componente \"X1\": valore nullo in una lista"},
        {"nesting too deep", component("TX", "X1", {prop("L", nestedTooDeep)}),
         "Componente \"X1\": annidamento oltre 32 livelli"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        try {
            writeRecord(c.component);
            ADD_FAILURE() << "no error";
        } catch (const ComponentStreamError &e) {
            EXPECT_EQ(std::string(e.what()), c.message);
            EXPECT_EQ(e.offset(), ComponentStreamError::noOffset);
        }
    }
    // A class name that would read as the prefix byte gets an empty prefix.
    const Component longClass = component(std::string(240, 'T'), "X1", {});
    const std::string written = writeRecord(longClass);
    EXPECT_EQ(static_cast<unsigned char>(written[4]), 0xf0);
    EXPECT_TRUE(readRecords(written)[0] == longClass);
}

// Free Pascal's ObjectBinaryToText, built from the fixture folder's source.
class PascalConverter {
public:
    PascalConverter()
    {
        // mkdtemp fills in XXXXXX in place and creates the directory. On failure m_dir stays
        // empty, so no build runs and the destructor removes nothing.
        char pattern[] = "/tmp/varnok_stream_XXXXXX";
        if (mkdtemp(pattern) == nullptr)
            return;
        m_dir = pattern;
        child_process::Options o;
        o.program = "/usr/bin/fpc";
        // -FE puts the built program in m_dir, where convert() runs it as binary_to_text.
        o.arguments = {"-O1", "-FE" + m_dir, kFixtures + "/binary_to_text.pas"};
        o.output = m_dir + "/fpc.log";
        // A compile that hangs is stopped after 120 seconds rather than stalling the suite.
        o.limit = std::chrono::seconds(120);
        m_build = child_process::run(o);
    }
    ~PascalConverter()
    {
        if (!m_dir.empty())
            std::filesystem::remove_all(m_dir);
    }
    // The build counts as good only if the compiler exited with status 0.
    bool built() const { return m_build.exited(0); }
    // How the build ended, with its output.
    std::string log() const { return testing::PrintToString(m_build); }

    // The text of every record of `records`; false when the converter failed.
    bool convert(const std::string &records, std::string &text) const
    {
        {
            // The stream lives in its own block, so the file is flushed and closed before the
            // converter reads it.
            std::ofstream out(m_dir + "/records.bin", std::ios::binary);
            out << records;
        }
        child_process::Options o;
        o.program = m_dir + "/binary_to_text";
        o.arguments = {m_dir + "/records.bin", m_dir + "/records.txt"};
        o.output = m_dir + "/run.log";
        o.limit = std::chrono::seconds(60);
        // m_run is mutable so convert can stay const. runLog then reports this last run.
        m_run = child_process::run(o);
        // The output is read even when the run failed. A missing output file also records a
        // readFile failure.
        text = readFile(m_dir + "/records.txt");
        return m_run.exited(0);
    }
    // How the last conversion ended, with its output.
    std::string runLog() const { return testing::PrintToString(m_run); }

private:
    std::string m_dir;
    child_process::Result m_build;
    mutable child_process::Result m_run;
};

// Every value type the platform's converter knows (it knows no single,
// currency, date, QWord or null), in one record with children.
Component everyTypeModel()
{
    // The children are plain, inherited and positioned at 2, so each child form appears in the
    // converter's text.
    Component child = component("TButton", "Button1", {prop("Caption", text("OK"))});
    Component inherited = component("TLabel", "Label1", {});
    inherited.flags = Component::Inherited;
    Component positioned = component("TPanel", "Panel2", {});
    positioned.flags = Component::ChildPos;
    positioned.childPos = 2;
    CollectionItem plain{false, 0, {prop("Title.Caption", text("Fz")), prop("Width", integer(64))}};
    CollectionItem ordered{true, 3, {prop("Width", integer(7))}};
    // Short holds UTF-8 bytes as a short string, while U8 uses the UTF-8 kind. The expected text
    // shows them differently: #195#160 against #233.
    return component(
        "TThing", "Thing1",
        {prop("I8", integer(-12)), prop("I16", integer(300)), prop("I32", integer(-70000)),
         prop("I64", integer(1234567890123)), prop("Ext", Value::fromExtended(2.5)),
         prop("Short", text("citt\xC3\xA0")), prop("Long", text(std::string(300, 'z'))),
         prop("U8", Value::fromString(StringKind::Utf8, "perch\xC3\xA9")),
         prop("Wide", Value::fromString(StringKind::Wide, "x\xE2\x82\xACy")),
         prop("Uni", Value::fromString(StringKind::Unicode, "\xE2\x82\xAC")),
         prop("Kind", Value::fromIdent("cbChecked")), prop("Yes", Value::fromBool(true)),
         prop("No", Value::fromBool(false)), prop("Opts", Value::fromSet({"goEditing", "goVertLine"})),
         prop("NoOpts", Value::fromSet({})), prop("Ref", Value::nil()),
         prop("Items.Strings", list({text("uno"), list({integer(2), Value::fromIdent("tre")})})),
         prop("Columns", Value::fromCollection({plain, ordered})),
         prop("Data", Value::fromBinary({0x01, 0x02, 0xFF}))},
        {child, inherited, positioned});
}

TEST(ComponentStreamPascal, PlatformConverterReadsOurRecords)
{
    // Without the compiler the test is skipped, not failed, and the message says the check did not
    // run.
    if (!std::filesystem::exists("/usr/bin/fpc"))
        GTEST_SKIP() << "Free Pascal is not installed (/usr/bin/fpc): our records were not read "
                        "back by the platform's converter";
    // Construction compiles the converter. A failed build stops the test with the compiler's log.
    const PascalConverter converter;
    ASSERT_TRUE(converter.built()) << converter.log();

    std::string records;
    // appendRecord adds each record to the same string, giving one file of six records read in a
    // single run.
    for (const FixtureCase &c : fixtureCases())
        appendRecord(records, c.model);
    appendRecord(records, everyTypeModel());
    std::string text;
    ASSERT_TRUE(converter.convert(records, text)) << converter.runLog();

    // These are fragments to find, not whole output. A fragment joined with \n checks consecutive
    // lines and their indentation, such as a nested child two spaces deeper. The ordered
    // collection item must show as item[3].
    const std::vector<std::string> expected = {
        "object Ed_int_pali: TEdit",
        "  Font.Name = 'Segoe UI'",
        "  Font.Height = -12",
        "  Text = '1.20'",
        "object StringGrid1: TStringGrid",
        "      Title.Caption = 'relaz.'",
        "  Options = [goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRangeSelect, "
        "goEditing]",
        "  PopupMenu = PopupMenu1",
        "    'SLE_qp'\n  )",
        "object CB_contrib_Taglio: TCheckBox",
        "  Checked = True",
        "object MenuItem21: TMenuItem",
        "  Caption = 'Mezzeria suola'",
        "object Panel1: TPanel",
        "  Negative = -5000000000",
        "  Ratio =  1.00000000000000000001E-0001",
        "  Wide = 'x'#8364'y'",
        "  inline Frame1: TFrame1",
        "  object Panel2: TPanel[2]\n    object Edit1: TEdit",
        "object Thing1: TThing",
        "  I8 = -12\n  I16 = 300\n  I32 = -70000\n  I64 = 1234567890123",
        "  Ext =  2.50000000000000000000E+0000",
        "  Short = 'citt'#195#160",
        "  Long = '" + std::string(300, 'z') + "'",
        "  U8 = 'perch'#233",
        "  Uni = #8364",
        "  Kind = cbChecked\n  Yes = True\n  No = False",
        "  Opts = [goEditing, goVertLine]\n  NoOpts = []\n  Ref = nil",
        "    'uno'\n    (\n      2\n      tre\n    )",
        "      Title.Caption = 'Fz'\n      Width = 64",
        "    item[3]\n      Width = 7",
        "  Data = {\n    0102FF\n  }",
        "  object Button1: TButton",
        "  inherited Label1: TLabel",
    };
    // Each fragment must occur somewhere in the text. A failure prints the whole converted text.
    for (const std::string &line : expected)
        EXPECT_NE(text.find(line), std::string::npos) << line << "\nnot in:\n" << text;
}

} // namespace
