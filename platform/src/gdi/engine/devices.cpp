// Engine devices: one per device context, linking the engine's handle to the driver's record.
#include <unordered_map>

#include "engine.h"

namespace winplat::gdi {
namespace {

struct Device {
    DHPDEV dhpdev = nullptr;
};

// Owns every device record, keyed by the record's own address. A handle therefore stays unique
// while its device lives.
std::unordered_map<HDEV, std::unique_ptr<Device>> devices;

}  // namespace

// Writes *dhpdev only when the handle is found. On false the output is left as the caller had it.
bool DevicePdev(HDEV hdev, DHPDEV* dhpdev) {
    std::lock_guard lock(EngineMutex());
    auto it = devices.find(hdev);
    if (it == devices.end()) return false;
    *dhpdev = it->second->dhpdev;
    return true;
}

HDEV CreateEngineDevice(DHPDEV dhpdev) {
    std::lock_guard lock(EngineMutex());
    auto device = std::make_unique<Device>();
    device->dhpdev = dhpdev;
    // The unique_ptr moved into the map keeps the record at this address, so the handle keeps
    // naming it.
    HDEV hdev = reinterpret_cast<HDEV>(device.get());
    devices.emplace(hdev, std::move(device));
    return hdev;
}

void SetEngineDevicePdev(HDEV hdev, DHPDEV dhpdev) {
    std::lock_guard lock(EngineMutex());
    auto it = devices.find(hdev);
    if (it != devices.end()) it->second->dhpdev = dhpdev;
}

// Erasing a handle that names no device does nothing.
void DeleteEngineDevice(HDEV hdev) {
    std::lock_guard lock(EngineMutex());
    devices.erase(hdev);
}

}  // namespace winplat::gdi
