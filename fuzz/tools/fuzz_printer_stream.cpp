// Printer data streams of arbitrary bytes, read page by page as `printhost --to-png` reads them:
// each page whole, or a refusal with a reason.
#include <cstdint>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>

#include "PrinterStream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    printhost::PrinterStreamReader reader(in);
    try {
        while (const std::optional<printhost::StreamPage> page = reader.Next())
            if (page->hasRaster &&
                page->card.pixels.size() !=
                    3 * static_cast<size_t>(page->card.width) * page->card.height)
                __builtin_trap();
    } catch (const std::runtime_error&) {
    }
    return 0;
}
