// DrvEscape with arbitrary escape numbers, buffer sizes and bytes: buffers are allocated at
// exactly the size the call claims, so any read or write beyond them is caught.
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "Hooks.h"
#include "Pdev.h"

namespace {

struct Reader {
    const uint8_t* data;
    size_t size;
    uint32_t Take32() {
        uint32_t v = 0;
        const size_t n = size < 4 ? size : 4;
        std::memcpy(&v, data, n);
        data += n;
        size -= n;
        return v;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static render::PDEV* pdev = [] {
        auto* p = new render::PDEV{};
        p->leadingMark = render::kPdevMark;
        p->size = sizeof(render::PDEV);
        p->tail.trailingMark = render::kPdevMark;
        return p;
    }();
    Reader in{data, size};
    const uint32_t choice = in.Take32();
    const ULONG escapes[] = {QUERYESCSUPPORT, SETCOPYCOUNT, 19, 20, in.Take32()};
    const ULONG escape = escapes[choice % 5];
    const ULONG cjIn = in.Take32() % 16;
    const ULONG cjOut = in.Take32() % 16;
    const bool inGiven = choice & 0x100, outGiven = choice & 0x200, badRecord = choice & 0x400;

    // The input buffer holds the rest of the bytes, cut or padded to cjIn.
    std::unique_ptr<uint8_t[]> input(inGiven ? new uint8_t[cjIn] : nullptr);
    if (input) std::memcpy(input.get(), in.data, in.size < cjIn ? in.size : cjIn);
    std::unique_ptr<uint8_t[]> output(outGiven ? new uint8_t[cjOut] : nullptr);

    SURFOBJ surface{};
    surface.dhpdev = reinterpret_cast<DHPDEV>(pdev);
    if (badRecord) pdev->tail.trailingMark = 0;
    DrvEscape(&surface, escape, cjIn, input.get(), cjOut, output.get());
    pdev->tail.trailingMark = render::kPdevMark;
    return 0;
}
