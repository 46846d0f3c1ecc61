/*
 * Keeps a process-wide table from HANDLE to shared PrinterHandle, guarded by one mutex. AddHandle
 * uses the PrinterHandle's own address as the handle value, so each live handle is distinct.
 * FindHandle hands back a shared_ptr, so a caller's handle object stays usable even after
 * RemoveHandle erases it.
 */
#include "handles.h"

#include <map>
#include <mutex>

namespace winplat::spooler {
namespace {
std::mutex handlesMutex;
std::map<HANDLE, std::shared_ptr<PrinterHandle>> handles;
}  // namespace

HANDLE AddHandle(std::string folder, ACCESS_MASK access) {
    auto printer = std::make_shared<PrinterHandle>();
    printer->folder = std::move(folder);
    printer->access = access;
    HANDLE handle = printer.get();
    std::lock_guard lock(handlesMutex);
    handles[handle] = std::move(printer);
    return handle;
}

std::shared_ptr<PrinterHandle> FindHandle(HANDLE handle) {
    std::lock_guard lock(handlesMutex);
    auto it = handles.find(handle);
    if (it == handles.end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    return it->second;
}

bool RemoveHandle(HANDLE handle) {
    std::lock_guard lock(handlesMutex);
    if (handles.erase(handle) == 0) {
        SetLastError(ERROR_INVALID_HANDLE);
        return false;
    }
    return true;
}

}  // namespace winplat::spooler
