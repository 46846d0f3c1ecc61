// Files for tests: what the layer kept of the security attributes a file was created with, and
// FIFOs for the tests that check that nothing waits on one.
#pragma once

#include <winplat/control/guard.h>
#include <winplat/control/hang_limit.h>

#include <windef.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace winplat::control {

// The security descriptor text (as given to ConvertStringSecurityDescriptorToSecurityDescriptorW)
// of the security attributes with which CreateFileW or CreateDirectoryW created `windowsPath`
// in this process; nothing when it was created without them or not by this process.
std::optional<std::u16string> CreationSecurity(std::u16string_view windowsPath) WINPLAT_VISIBLE;

// A FIFO at a host path, removed when the object goes. Opening it waits for the other end, so
// a path that names it hangs whatever opens it in the ordinary way.
class WINPLAT_VISIBLE Fifo {
  public:
    // Throws std::runtime_error when it cannot be made.
    explicit Fifo(std::string hostPath);
    ~Fifo();
    Fifo(const Fifo&) = delete;
    Fifo& operator=(const Fifo&) = delete;

    // Runs `call` on a thread and tells whether it returned within `limit`. When it did not, the
    // FIFO's ends are opened until the call goes on, so the thread is always joined.
    bool ReturnsWithin(const std::function<void()>& call,
                       std::chrono::milliseconds limit = kHangLimit) const;

  private:
    std::string path_;
};

}  // namespace winplat::control
