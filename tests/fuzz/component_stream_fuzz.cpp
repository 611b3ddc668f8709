// Project-file reader under libFuzzer: any input either reads or ends in our
// one error type; the scanner, record by record, gives the same records (or
// the same fault at the same byte) with each view ending where the next
// record starts; what reads must write and read back to the same records,
// and the written bytes must scan whole.
#include "platform/core/component_stream.h"
#include "platform/core/errors.h"
#include "platform/core/record_view.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace platform::stream;

// Every record of `bytes` through scanRecord, each view then built into a
// tree; "" or the fault's message in `error`.
std::vector<Component> scanAll(std::string_view bytes, std::string &error)
{
    std::vector<Component> scanned;
    try {
        int number = 1;
        for (std::size_t offset = 0; offset < bytes.size();) {
            const std::size_t start = offset;
            const RecordView view = scanRecord(bytes, offset, number++);
            if (view.start != start || view.end != offset || offset <= start)
                std::abort();
            scanned.push_back(view.toComponent());
        }
    } catch (const platform::ComponentStreamError &e) {
        error = e.what();
    }
    return scanned;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char *>(data), size);
    std::vector<Component> records;
    std::string readError;
    try {
        records = readRecords(input);
    } catch (const platform::ComponentStreamError &e) {
        readError = e.what();
    }
    std::string scanError;
    const std::vector<Component> scanned = scanAll(input, scanError);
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
    std::string rescanError;
    if (scanAll(written, rescanError) != records || !rescanError.empty())
        std::abort();
    return 0;
}
