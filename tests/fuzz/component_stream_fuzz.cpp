// Project-file reader under libFuzzer: any input either reads or ends in our
// one error type; what reads must write and read back to the same records.
#include "platform/core/component_stream.h"
#include "platform/core/errors.h"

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
    try {
        records = readRecords(input);
    } catch (const platform::ComponentStreamError &) {
        return 0;
    }
    std::string written;
    for (const Component &record : records)
        appendRecord(written, record);
    if (readRecords(written) != records)
        std::abort();
    return 0;
}
