// The process's table of kernel handles: files, events, mutexes and threads.
#pragma once

#include <windef.h>

#include <memory>

namespace winplat::kernel {

// An object that a handle refers to; it lives until its last handle is closed and no call
// that uses it is still running.
class KernelObject {
  public:
    virtual ~KernelObject() = default;
};

// Handle values are never reused, so a closed handle stays invalid.
HANDLE AddHandle(std::shared_ptr<KernelObject> object);
std::shared_ptr<KernelObject> LookupHandle(HANDLE handle);
std::shared_ptr<KernelObject> RemoveHandle(HANDLE handle);

void SetInvalidHandleError();

// The object of `handle` when it is a T; otherwise nothing, with ERROR_INVALID_HANDLE set.
template <typename T>
std::shared_ptr<T> LookupHandleAs(HANDLE handle) {
    auto object = std::dynamic_pointer_cast<T>(LookupHandle(handle));
    if (!object) SetInvalidHandleError();
    return object;
}

}  // namespace winplat::kernel
