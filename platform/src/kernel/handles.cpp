/*
 * Keeps one process-wide map from handle values to shared kernel objects, guarded by a single
 * mutex. AddHandle gives out values from 0x1000 upward in steps of 4 and never reuses them.
 * LookupHandle hands back a shared reference that keeps the object alive for the length of a call.
 * RemoveHandle, which CloseHandle uses, takes the table's reference out; an unknown handle yields
 * null there and ERROR_INVALID_HANDLE from CloseHandle.
 */
#include "handles.h"

#include <windows.h>

#include <map>
#include <mutex>

namespace winplat::kernel {
namespace {

std::mutex tableMutex;
std::map<HANDLE, std::shared_ptr<KernelObject>> table;
uintptr_t nextHandle = 0x1000;

}  // namespace

HANDLE AddHandle(std::shared_ptr<KernelObject> object) {
    std::lock_guard lock(tableMutex);
    HANDLE h = reinterpret_cast<HANDLE>(nextHandle);
    nextHandle += 4;
    table.emplace(h, std::move(object));
    return h;
}

std::shared_ptr<KernelObject> LookupHandle(HANDLE handle) {
    std::lock_guard lock(tableMutex);
    auto it = table.find(handle);
    return it == table.end() ? nullptr : it->second;
}

std::shared_ptr<KernelObject> RemoveHandle(HANDLE handle) {
    std::lock_guard lock(tableMutex);
    auto it = table.find(handle);
    if (it == table.end()) return nullptr;
    auto object = std::move(it->second);
    table.erase(it);
    return object;
}

void SetInvalidHandleError() {
    SetLastError(ERROR_INVALID_HANDLE);
}

}  // namespace winplat::kernel

WINPLAT_API BOOL WINAPI CloseHandle(HANDLE hObject) {
    auto object = winplat::kernel::RemoveHandle(hObject);
    if (!object) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return TRUE;  // the object goes when `object` and any running call let go of it
}
