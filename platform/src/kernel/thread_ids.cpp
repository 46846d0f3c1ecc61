/*
 * Hands out thread ids from one shared counter, so the first is 1 and 0 means none yet, and keeps
 * each thread's own id in a thread-local.
 */
#include "thread_ids.h"

#include <windows.h>

#include <atomic>

namespace winplat::kernel {
namespace {
std::atomic<DWORD> lastId{0};
thread_local DWORD currentId = 0;
}  // namespace

DWORD NewThreadId() {
    return lastId.fetch_add(1) + 1;
}

void AdoptThreadId(DWORD id) {
    currentId = id;
}

}  // namespace winplat::kernel

WINPLAT_API DWORD WINAPI GetCurrentThreadId(void) {
    using namespace winplat::kernel;
    if (currentId == 0) currentId = NewThreadId();
    return currentId;
}
