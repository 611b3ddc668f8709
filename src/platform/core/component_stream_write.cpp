/*
 * Turns an in-memory Component tree back into stream bytes by walking it depth-first and issuing
 * RecordWriter calls: each component's properties, then the end of its properties, then its
 * children, then its end. appendRecord opens the outermost component with beginRecord, and nested
 * children use beginComponent. value recurses into lists and collections, so a tree of any depth
 * becomes one sequence of writer calls.
 */
#include "platform/core/component_stream.h"

#include "platform/core/record_writer.h"

// A record held whole, written through the streaming writer, so that both
// write the same bytes.
namespace platform::stream {

namespace {

// Declared ahead because properties and value call each other: a collection item's properties hold
// values, and those values may be collections again.
void value(RecordWriter &w, const Value &v);

void properties(RecordWriter &w, const std::vector<Property> &list)
{
    for (const Property &p : list) {
        w.property(p.name);
        value(w, p.value);
    }
}

void value(RecordWriter &w, const Value &v)
{
    switch (v.kind) {
    case ValueKind::Null:
        w.null();
        return;
    case ValueKind::Nil:
        w.nil();
        return;
    case ValueKind::Integer:
        // The qword flag selects the unsigned 64-bit encoding; any other integer is written with
        // the width it was read with, so an Int8 stays one byte.
        if (v.qword)
            w.qword(static_cast<std::uint64_t>(v.integer));
        else
            w.integer(v.integer, v.width);
        return;
    case ValueKind::Extended:
        w.extended(v.raw80);
        return;
    case ValueKind::Single:
        w.single(static_cast<float>(v.number));
        return;
    case ValueKind::Currency:
        w.currency(v.integer);
        return;
    case ValueKind::Date:
        w.date(v.number);
        return;
    case ValueKind::String:
        w.string(v.stringKind, v.text);
        return;
    case ValueKind::Ident:
        w.ident(v.text);
        return;
    case ValueKind::Boolean:
        w.boolean(v.boolean);
        return;
    case ValueKind::Set:
        w.set(v.names);
        return;
    case ValueKind::List:
        w.beginList();
        for (const Value &item : v.items)
            value(w, item);
        w.endList();
        return;
    case ValueKind::Collection:
        w.beginCollection();
        for (const CollectionItem &item : v.collection) {
            // An order is written only when the item had one, so an item read without an order is
            // written back without one.
            if (item.hasOrder)
                w.beginItem(item.order);
            else
                w.beginItem();
            properties(w, item.properties);
            w.endItem();
        }
        w.endCollection();
        return;
    case ValueKind::Binary:
        // The bytes are handed over as a char view of the vector, with no copy.
        w.binary(std::string_view(reinterpret_cast<const char *>(v.bytes.data()), v.bytes.size()));
        return;
    }
}

void component(RecordWriter &w, const Component &c)
{
    w.beginComponent(c.className, c.name, c.flags, c.childPos);
    properties(w, c.properties);
    w.endProperties();
    for (const Component &child : c.children)
        component(w, child);
    w.endComponent();
}

} // namespace

// A record that cannot be written leaves `out` as it was.
void appendRecord(std::string &out, const Component &c)
{
    const std::size_t before = out.size();
    try {
        RecordWriter w(out);
        w.beginRecord(c.className, c.name, c.flags, c.childPos);
        properties(w, c.properties);
        w.endProperties();
        for (const Component &child : c.children)
            component(w, child);
        w.endComponent();
    } catch (...) {
        // Everything this record appended is cut away before the exception goes on, including
        // bytes the writer emitted before the failing call.
        out.resize(before);
        throw;
    }
}

std::string writeRecord(const Component &component)
{
    std::string out;
    appendRecord(out, component);
    return out;
}

} // namespace platform::stream
