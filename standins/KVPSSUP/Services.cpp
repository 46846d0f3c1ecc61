// Services in the sandbox registry: the option services the option programs register, their
// start and stop, and the spooler, whose state the machine record keeps.
#include <SupportLibraryControl.h>

#include <algorithm>
#include <string>

#include "SandboxFiles.h"
#include "SandboxWork.h"

namespace kvpssup {
namespace {

constexpr char16_t kSpooler[] = u"spooler";
constexpr DWORD kAutomaticStart = 2;

std::u16string ServicePath(std::u16string_view service) {
    return Join(kServicesKey, service);
}

// An open key below HKEY_LOCAL_MACHINE, closed with the object; false when it cannot be opened.
class Key {
  public:
    explicit Key(const std::u16string& path) {
        if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_ALL_ACCESS, &key_) !=
            ERROR_SUCCESS)
            key_ = nullptr;
    }
    ~Key() {
        if (key_) RegCloseKey(key_);
    }
    Key(const Key&) = delete;
    Key& operator=(const Key&) = delete;

    explicit operator bool() const { return key_ != nullptr; }
    void SetNumber(const char16_t* name, DWORD value) {
        RegSetValueExW(key_, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                       sizeof value);
    }
    // A REG_SZ or REG_MULTI_SZ value as its characters, NULs included.
    std::u16string Text(const char16_t* name) const {
        DWORD type = 0, bytes = 0;
        if (RegQueryValueExW(key_, name, nullptr, &type, nullptr, &bytes) != ERROR_SUCCESS)
            return {};
        std::u16string text(bytes / sizeof(char16_t), u'\0');
        if (RegQueryValueExW(key_, name, nullptr, &type, reinterpret_cast<BYTE*>(text.data()),
                             &bytes) != ERROR_SUCCESS)
            return {};
        return text;
    }
    HKEY Handle() const { return key_; }

  private:
    HKEY key_ = nullptr;
};

Outcome SetSpooler(bool running) {
    Machine machine = CurrentMachine();
    machine.spoolerRunning = running;
    SetMachine(machine);
    return {};
}

Outcome SetRunning(const WCHAR* service, bool running) {
    if (!service) return {0, ERROR_INVALID_PARAMETER};
    if (SameName(service, kSpooler)) return SetSpooler(running);
    Key key(ServicePath(service));
    if (!key) return {0, ERROR_SERVICE_DOES_NOT_EXIST};
    key.SetNumber(u"Running", running ? 1 : 0);
    return {};
}

// Whether the multi-string names the service.
bool Names(const std::u16string& list, std::u16string_view service) {
    for (size_t at = 0; at < list.size();) {
        const size_t end = std::min(list.find(u'\0', at), list.size());
        if (end > at && SameName(std::u16string_view(list).substr(at, end - at), service))
            return true;
        at = end + 1;
    }
    return false;
}

}  // namespace

// Installing makes the service that its program registered start with the machine and starts
// it; removing stops it and removes what its program left of it.
Outcome SetOptionService(const WCHAR* service, bool install) {
    if (!service || !*service) return {0, ERROR_INVALID_PARAMETER};
    {
        Key key(ServicePath(service));
        if (!key) return install ? Outcome{0, ERROR_SERVICE_DOES_NOT_EXIST} : Outcome{};
        key.SetNumber(u"Running", install ? 1 : 0);
        if (install) key.SetNumber(u"Start", kAutomaticStart);
    }
    if (!install) RegDeleteKeyW(HKEY_LOCAL_MACHINE, ServicePath(service).c_str());
    return {};
}

Outcome StopService(const WCHAR* service) {
    return SetRunning(service, false);
}

Outcome StartService(const WCHAR* service) {
    return SetRunning(service, true);
}

std::vector<std::u16string> DependentServices(const WCHAR* service) {
    std::vector<std::u16string> dependents;
    Key services(kServicesKey);
    if (!service || !services) return dependents;
    for (DWORD index = 0;; ++index) {
        WCHAR name[256];
        DWORD length = 256;
        if (RegEnumKeyExW(services.Handle(), index, name, &length, nullptr, nullptr, nullptr,
                          nullptr) != ERROR_SUCCESS)
            break;
        const std::u16string dependent(name, length);
        if (Names(Key(ServicePath(dependent)).Text(u"DependOnService"), service))
            dependents.push_back(dependent);
    }
    return dependents;
}

}  // namespace kvpssup
