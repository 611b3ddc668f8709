#include "platform/core/component_stream.h"

#include "platform/core/record_view.h"

// The tree is built from a record the scanner has checked whole, so every
// fault, message and offset is the scanner's and the bytes are decoded in
// one place only.
namespace platform::stream {

Component readRecord(std::string_view bytes, std::size_t &offset, int recordNumber)
{
    return scanRecord(bytes, offset, recordNumber).toComponent();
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
