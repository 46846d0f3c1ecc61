// The names of events and mutexes: one name space, case-sensitive; a name lives as long as its
// object has handles. A name is seen by every process of the sandbox, so that a program can tell
// that another one already holds it; the object itself (its state, a mutex's owner) belongs to
// each process.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string_view>

#include "handles.h"

namespace winplat::kernel {

// The object named `name`, made by `make` when there is none; `existed` tells which.
std::shared_ptr<KernelObject> NamedObject(
    std::u16string_view name, const std::function<std::shared_ptr<KernelObject>()>& make,
    bool& existed);

// What CreateEventW and CreateMutexW answer: a handle to a new object made by `make`, or to the
// object already named `name` (last error ERROR_ALREADY_EXISTS, also when only another process of
// the sandbox holds the name); null with ERROR_INVALID_HANDLE when the name belongs to an object
// of another kind than T.
template <typename T>
HANDLE CreateNamedObject(LPCWSTR name, const std::function<std::shared_ptr<KernelObject>()>& make) {
    bool existed = false;
    std::shared_ptr<KernelObject> object = name ? NamedObject(name, make, existed) : make();
    if (!std::dynamic_pointer_cast<T>(object)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    HANDLE h = AddHandle(std::move(object));
    SetLastError(existed ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
    return h;
}

}  // namespace winplat::kernel
