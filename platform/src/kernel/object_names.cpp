#include "object_names.h"

#include <map>
#include <mutex>
#include <string>

namespace winplat::kernel {
namespace {
std::mutex namesMutex;
std::map<std::u16string, std::weak_ptr<KernelObject>, std::less<>> names;
}  // namespace

std::shared_ptr<KernelObject> NamedObject(
    std::u16string_view name, const std::function<std::shared_ptr<KernelObject>()>& make,
    bool& existed) {
    std::lock_guard lock(namesMutex);
    auto it = names.find(name);
    if (it != names.end()) {
        if (auto object = it->second.lock()) {
            existed = true;
            return object;
        }
    }
    existed = false;
    auto object = make();
    names[std::u16string(name)] = object;
    return object;
}

}  // namespace winplat::kernel
