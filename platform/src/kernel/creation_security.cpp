// The security attributes that files and folders were created with, kept by host path.
#include "creation_security.h"

#include <map>
#include <mutex>

#include "security/descriptor.h"

namespace winplat::kernel {
namespace {
// securityMutex guards texts, the descriptor text kept for each host path.
std::mutex securityMutex;
std::map<std::string, std::u16string> texts;
}  // namespace

void KeepCreationSecurity(const std::string& hostPath, const SECURITY_ATTRIBUTES* attributes) {
    // The text is worked out before the lock is taken. Null attributes, or a descriptor that
    // DescriptorText cannot render, remove the entry, so recreating a path without security drops
    // its old text.
    auto text =
        attributes ? security::DescriptorText(attributes->lpSecurityDescriptor) : std::nullopt;
    std::lock_guard lock(securityMutex);
    if (text)
        texts[hostPath] = *text;
    else
        texts.erase(hostPath);
}

void ForgetCreationSecurity(const std::string& hostPath) {
    std::lock_guard lock(securityMutex);
    texts.erase(hostPath);
}

std::optional<std::u16string> CreationSecurity(const std::string& hostPath) {
    std::lock_guard lock(securityMutex);
    auto it = texts.find(hostPath);
    if (it == texts.end()) return std::nullopt;
    // A copy is returned, so the caller's text is unaffected by later changes to the map.
    return it->second;
}

}  // namespace winplat::kernel
