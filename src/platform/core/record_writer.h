#pragma once

#include "platform/core/component_stream.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Writes records of the component stream straight into a string, value by
// value as the caller names them, so that nothing of a record is held but its
// bytes. The choices are writeRecord's (the smallest integer width, a short
// string up to 255 bytes); what the reader could not take back is refused
// with ComponentStreamError naming the component.
namespace platform::stream {

class RecordWriter {
public:
    explicit RecordWriter(std::string &out);

    // "TPF0" and the component; then its properties, endProperties(), its
    // children (beginComponent ... endComponent each) and endComponent().
    void beginRecord(std::string_view className, std::string_view name,
                     std::uint8_t flags = 0, std::int64_t childPos = 0);
    void beginComponent(std::string_view className, std::string_view name,
                        std::uint8_t flags = 0, std::int64_t childPos = 0);
    void endProperties();
    void endComponent();

    // The name of a property; its one value follows.
    void property(std::string_view name);

    void null();
    void nil();
    void integer(std::int64_t value, int width = 0); // 0: the smallest that fits
    void qword(std::uint64_t value);
    void extended(const std::array<std::uint8_t, 10> &raw);
    void single(float value);
    void currency(std::int64_t tenThousandths);
    void date(double days);
    void text(std::string_view utf8); // a short string, or a long one past 255 bytes
    void string(StringKind kind, std::string_view utf8);
    void ident(std::string_view name);
    void boolean(bool value);
    void set(const std::vector<std::string> &names);
    void binary(std::string_view bytes);

    void beginList();
    void endList();
    // A collection's items: beginItem(), the item's properties, endItem().
    void beginCollection();
    void beginItem();
    void beginItem(std::int32_t order); // the order value in place of the list marker
    void endItem();
    void endCollection();

    // Values laid out in another order than the caller finds them (a list
    // whose order is not the caller's own): measure each with the sizes
    // below, reserve() room for all, then put each where it belongs. The
    // bytes are those integer(value) and text() write.
    static std::size_t integerSize(std::int64_t value);
    std::size_t textSize(std::size_t utf8Bytes) const;
    // Appends `n` bytes to be filled and gives the offset of the first. Room
    // is left after them for what usually follows, so the output is not
    // copied once more for the rest of the record.
    std::size_t reserve(std::size_t n);
    char *at(std::size_t offset) { return m_out.data() + offset; }
    static char *putInteger(char *to, std::int64_t value);
    // The type and length of a text of `utf8Bytes` bytes; its bytes follow.
    static char *putTextHead(char *to, std::size_t utf8Bytes);

private:
    [[noreturn]] void fail(const std::string &what) const;
    void enter();
    void byte(std::uint8_t b) { m_out += static_cast<char>(b); }
    void little(std::uint64_t v, int n);
    void shortName(std::string_view s);
    void length(std::size_t n);
    void utf16(std::string_view utf8, TypeCode type);

    std::string &m_out;
    std::string m_component;
    // The depth of what comes next, counted as the reader counts it, and
    // whether the innermost open container is a list.
    int m_depth = 0;
    std::vector<bool> m_inList;
};

} // namespace platform::stream
