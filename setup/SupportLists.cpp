#include "SupportLists.h"

#include <functional>

#include "LocalBlocks.h"

namespace setup {
namespace {

using Enumeration = std::function<int32_t(WCHAR* buffer, DWORD size, DWORD* needed)>;

// The names of one enumeration: at most as many as the library counts, and only those that
// lie whole in the buffer (two more zero characters end it, whatever the library wrote).
std::vector<std::u16string> Names(const Enumeration& enumerate) {
    DWORD needed = 0;
    enumerate(nullptr, 0, &needed);
    if (needed == 0) return {};
    const SIZE_T characters = needed / sizeof(WCHAR) + 2;
    auto* buffer = static_cast<WCHAR*>(AllocateBlock(characters * sizeof(WCHAR)));
    if (!buffer) return {};
    const int32_t count = enumerate(buffer, needed, &needed);
    std::vector<std::u16string> names;
    const WCHAR* end = buffer + characters - 2;
    for (const WCHAR* at = buffer; static_cast<int32_t>(names.size()) < count && at < end;) {
        std::u16string name(at);
        at += name.size() + 1;
        names.push_back(std::move(name));
    }
    FreeBlock(buffer);
    return names;
}

}  // namespace

int DriverPrinterCount(SupportLibrary& support, const WCHAR* model) {
    DWORD needed = 0;
    return support.SupEnumDriverPrinters(nullptr, 0, &needed, model);
}

int MonitorPortCount(SupportLibrary& support, const WCHAR* monitor) {
    DWORD needed = 0;
    return support.SupEnumMonitorPorts(nullptr, 0, &needed, nullptr, monitor);
}

std::vector<std::u16string> DriverPrinters(SupportLibrary& support, const WCHAR* model) {
    return Names([&](WCHAR* buffer, DWORD size, DWORD* needed) {
        return support.SupEnumDriverPrinters(buffer, size, needed, model);
    });
}

std::vector<std::u16string> MonitorPorts(SupportLibrary& support, const WCHAR* monitor) {
    return Names([&](WCHAR* buffer, DWORD size, DWORD* needed) {
        return support.SupEnumMonitorPorts(buffer, size, needed, nullptr, monitor);
    });
}

}  // namespace setup
