// Project-file reader under libFuzzer: any input either reads or ends in our
// one error type; the in-place scanner agrees with the tree reader (the same
// records, or the same fault at the same byte); what reads must write and
// read back to the same records.
#include "platform/core/component_stream.h"
#include "platform/core/errors.h"
#include "platform/core/record_view.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace platform::stream;
    const std::string_view input(reinterpret_cast<const char *>(data), size);
    std::vector<Component> records;
    std::string readError;
    try {
        records = readRecords(input);
    } catch (const platform::ComponentStreamError &e) {
        readError = e.what();
    }
    std::vector<Component> scanned;
    std::string scanError;
    try {
        int number = 1;
        for (std::size_t offset = 0; offset < input.size();)
            scanned.push_back(scanRecord(input, offset, number++).toComponent());
    } catch (const platform::ComponentStreamError &e) {
        scanError = e.what();
    }
    if (scanError != readError)
        std::abort();
    if (!readError.empty())
        return 0;
    if (scanned != records)
        std::abort();
    std::string written;
    for (const Component &record : records)
        appendRecord(written, record);
    if (readRecords(written) != records)
        std::abort();
    return 0;
}
