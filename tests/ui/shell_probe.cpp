// A program for the document sheet's rule for the shell, run from copies placed where a test
// wants them. It makes the document sheet's state for the printer "Brelk XV20P" as the shell's
// printer folder asks for the document defaults (mode 0, the same DEVMODE in and out, no output
// size) and writes to C:\Temp\shell_probe.txt its own path and the sheet's mode, one a line.
// "-windows2000" runs it on Windows 2000; "-apart" gives the sheet an output DEVMODE of its own;
// "-sized" gives it an output size.
#include <windows.h>
#include <winplat/control/os_version.h>
#include <winplat/strings.h>

#include <DevmodeDefaults.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "sheets/SheetState.h"

int main(int argc, char** argv) {
    auto has = [&](std::string_view option) {
        return std::find(argv + 1, argv + argc, option) != argv + argc;
    };
    if (has("-windows2000"))
        winplat::control::SetOsVersion(
            {5, 0, 2195, VER_PLATFORM_WIN32_NT, 4, 0, VER_NT_WORKSTATION});
    std::u16string name = u"Brelk XV20P";
    HANDLE printer = nullptr;
    if (!OpenPrinterW(name.data(), &printer, nullptr)) return 2;
    JobDevmode shared{}, apart{};
    common::BuildDefaultDevmode(&shared, printer, name.c_str());
    DOCUMENTPROPERTYHEADER header{};
    header.cbSize = sizeof header;
    header.hPrinter = printer;
    header.pszPrinterName = name.data();
    header.pdmIn = &shared.dmPublic;
    header.pdmOut = has("-apart") ? &apart.dmPublic : &shared.dmPublic;
    header.cbOut = has("-sized") ? sizeof(JobDevmode) : 0;
    ui::SheetState* state = ui::CreateSheetState(&header, nullptr);
    if (!state) return 3;
    WCHAR self[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    const std::string report = winplat::ToUtf8(self) + "\n" + std::to_string(state->mode);
    ui::DestroySheetState(state);
    ClosePrinter(printer);
    HANDLE out = CreateFileW(u"C:\\Temp\\shell_probe.txt", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
    if (out == INVALID_HANDLE_VALUE) return 4;
    WriteFile(out, report.data(), static_cast<DWORD>(report.size()), nullptr, nullptr);
    CloseHandle(out);
    return 0;
}
