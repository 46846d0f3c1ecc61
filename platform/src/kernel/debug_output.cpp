// Debugger output: kept in order for tests to read, as a debugger would show it.
#include <windows.h>
#include <winplat/strings.h>

#include <mutex>
#include <utility>

#include "state.h"

namespace {
std::mutex outputMutex;
std::vector<std::u16string> texts;

void Keep(std::u16string text) {
    std::lock_guard lock(outputMutex);
    texts.push_back(std::move(text));
}
}  // namespace

WINPLAT_API void WINAPI OutputDebugStringA(LPCSTR lpOutputString) {
    if (lpOutputString) Keep(winplat::FromUtf8(lpOutputString));
}

WINPLAT_API void WINAPI OutputDebugStringW(LPCWSTR lpOutputString) {
    if (lpOutputString) Keep(lpOutputString);
}

namespace winplat::kernel {

std::vector<std::u16string> TakeDebugOutput() {
    std::lock_guard lock(outputMutex);
    return std::exchange(texts, {});
}

}  // namespace winplat::kernel
