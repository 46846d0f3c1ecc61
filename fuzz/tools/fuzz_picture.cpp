// Picture files of arbitrary bytes, decoded as the print host decodes them for a card page:
// either a picture within the page or a refusal with a reason, never anything else.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "RgbImage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = "/tmp/fuzz_picture-" + std::to_string(getpid());
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return 0;
    std::fwrite(data, 1, size, file);
    std::fclose(file);
    try {
        const printhost::RgbImage image = printhost::ReadPicture(path, {1050, 1680});
        if (image.width < 1 || image.width > 1050 || image.height < 1 || image.height > 1680 ||
            image.pixels.size() != 3 * static_cast<size_t>(image.width) * image.height)
            __builtin_trap();
    } catch (const std::runtime_error&) {
    }
    std::remove(path.c_str());
    return 0;
}
