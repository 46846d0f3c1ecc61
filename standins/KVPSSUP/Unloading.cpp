// The stand-in's unloading: the number of threads that its process has then goes to the
// sandbox's record (SupportLibraryControl.h), so that a test sees whether the wizard, which a
// launcher unloads right before, left a thread running.
#include <windows.h>
#include <winplat/module.h>

#include <SupportLibraryControl.h>

#include <filesystem>

namespace {

int32_t ThreadCount() {
    std::error_code error;
    int32_t threads = 0;
    for (std::filesystem::directory_iterator task("/proc/self/task", error), end;
         !error && task != end; task.increment(error))
        ++threads;
    return threads;
}

}  // namespace

WINPLAT_EXPORT BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_DETACH) kvpssup::AppendUnloadThreadCount(ThreadCount());
    return TRUE;
}
