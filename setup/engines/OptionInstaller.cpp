/*
 * Installs the option programs that a model's driver entry names. InstallOptionPrograms loads the
 * driver entry and then each port-monitor entry, and passes every named program through
 * InstallNamed to InstallOptionUi. InstallOptionUi copies the program and its dependent files with
 * CopyWhenNeeded, runs the program, and registers its service with the support library.
 * CopyWhenNeeded decides by CompareProductVersion and falls back to ReplaceFileAtReboot. The
 * sheet's rebootFlag is shared across all copies of a run: the first copy that has to wait asks
 * the user and sets the flag, so later ones skip the question.
 */
#include "engines/OptionInstaller.h"

#include <vector>

#include "KVSetupApp.h"
#include "resources/ResourceIds.h"

namespace setup {
namespace {

// The product version of a file's fixed version information, high word first.
bool ProductVersion(const WCHAR* path, ULONGLONG& version) {
    // The API requires this out parameter; a result of 0 means the file has no version resource or
    // cannot be read.
    DWORD ignored = 0;
    DWORD size = GetFileVersionInfoSizeW(path, &ignored);
    if (size == 0) return false;
    std::vector<BYTE> block(size);
    if (!GetFileVersionInfoW(path, 0, size, block.data())) return false;
    void* value = nullptr;
    UINT length = 0;
    // The root block "\\" gives the fixed file information; the length check rejects a block too
    // short to hold it.
    if (!VerQueryValueW(block.data(), u"\\", &value, &length) || !value ||
        length < sizeof(VS_FIXEDFILEINFO))
        return false;
    auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(value);
    version = (ULONGLONG(fixed->dwProductVersionMS) << 32) | fixed->dwProductVersionLS;
    return true;
}

void ClearReadOnly(const WCHAR* path) {
    DWORD attributes = GetFileAttributesW(path);
    if (attributes != INVALID_FILE_ATTRIBUTES)
        SetFileAttributesW(path, attributes & ~DWORD(FILE_ATTRIBUTE_READONLY));
}

// Copies the file when the installed copy is missing or older; a file that cannot be copied
// is replaced at the next restart, once the user agreed to the restart. Whether it is or will
// be in place.
bool CopyWhenNeeded(CPrgSheet& sheet, const WCHAR* source, const WCHAR* target) {
    // Nothing is copied when the target is equal or newer. A missing source next to an existing
    // target also compares as 1, so it counts as in place.
    if (CompareProductVersion(target, source) >= 0) return true;
    // CopyFileW carries the source's attributes over, and it cannot overwrite a read-only target,
    // so both flags are cleared first.
    ClearReadOnly(source);
    ClearReadOnly(target);
    if (CopyFileW(source, target, FALSE)) return true;
    // The question is asked only until the user agrees once in this sheet. Cancel returns false
    // and leaves the flag unset.
    if (sheet.rebootFlag != 1) {
        if (sheet.ShowSheetMessage(kAskRebootForOldFile, MB_OKCANCEL | MB_ICONEXCLAMATION) != IDOK)
            return false;
        sheet.rebootFlag = 1;
    }
    return ReplaceFileAtReboot(source, target) == 1;
}

// The folder must already end in a backslash; for example, "C:\\Src\\" and "a.exe" give
// "C:\\Src\\a.exe".
CString SourcePath(const WCHAR* folder, const WCHAR* file) {
    CString path;
    path.Format(u"%s%s", folder, file);
    return path;
}

CString TargetPath(const WCHAR* folder, const WCHAR* file) {
    CString path;
    path.Format(u"%s\\%s", folder, file);
    return path;
}

// Installs a program the entry names, when it names one; 1 when installed or none is named.
int InstallNamed(CIWzMain& controller, CPrgSheet& sheet, const OptionProgram& program,
                 const WCHAR* sourceFolder, WCHAR (&systemFolder)[MAX_PATH]) {
    controller.ShowStatus(kInstallingStatusMonitor);
    // systemFolder is filled here and left for the caller. If the lookup fails, the program counts
    // as installed.
    if (!GetSystemDirectoryW(systemFolder, MAX_PATH)) return 1;
    return InstallOptionUi(sheet, program.service, sourceFolder, systemFolder, program.file,
                           program.dependFiles.files.c_str());
}

}  // namespace

int InstallOptionPrograms(CIWzMain& controller, CPrgSheet& sheet, int modelIndex) {
    SetupDescription& description = *TheApp().description;
    SupportLibrary& support = *TheApp().support;
    // Fills description.driver, which the driver reference below reads.
    LoadDriverEntry(description, modelIndex);
    controller.CheckCancelRequest();
    if (controller.cancelFlag == 1) return 0;
    WCHAR systemFolder[MAX_PATH] = {};
    const DriverEntry& driver = description.driver;
    // A failure does not stop the later programs; only a cancel returns early.
    bool all = true;
    if (driver.printerOption.service[0]) {
        all &= InstallNamed(controller, sheet, driver.printerOption, driver.sourceFolder,
                            systemFolder) == 1;
        // Runs whenever a printer program is named, whatever its install returned.
        support.SupAfterOptionUi(systemFolder, sizeof systemFolder);
    }
    controller.CheckCancelRequest();
    if (controller.cancelFlag == 1) return 0;
    if (driver.langMonOption.service[0])
        all &= InstallNamed(controller, sheet, driver.langMonOption, driver.sourceFolder,
                            systemFolder) == 1;
    int monitors = DriverPortMonitorCount(description, modelIndex);
    for (int k = 0; k < monitors; ++k) {
        controller.CheckCancelRequest();
        if (controller.cancelFlag == 1) return 0;
        // Each load overwrites description.portMonitor, so an entry is read only within its own
        // pass.
        LoadPortMonitorEntry(description, modelIndex, k);
        const PortMonitorEntry& monitor = description.portMonitor;
        if (monitor.option.service[0])
            all &= InstallNamed(controller, sheet, monitor.option, monitor.sourceFolder,
                                systemFolder) == 1;
    }
    // The failure status is shown once, after every program was tried.
    if (!all) {
        controller.ShowStatus(kStatusMonitorFailed);
        return 0;
    }
    return 1;
}

int InstallOptionUi(CPrgSheet& sheet, const WCHAR* service, const WCHAR* sourceFolder,
                    const WCHAR* systemFolder, const WCHAR* programFile, const WCHAR* dependFiles) {
    CString program = TargetPath(systemFolder, programFile);
    if (!CopyWhenNeeded(sheet, SourcePath(sourceFolder, programFile), program)) return 0;
    // The list is a multi-string such as "a.dll\0b.dll\0\0". Each step moves past a name and its
    // terminator; a null or empty list copies nothing. The first file that fails ends the install,
    // and files copied before it stay.
    for (const WCHAR* file = dependFiles; file && *file; file += lstrlenW(file) + 1)
        if (!CopyWhenNeeded(sheet, SourcePath(sourceFolder, file), TargetPath(systemFolder, file)))
            return 0;
    CString commandLine;
    // GetBuffer gives the writable buffer that CreateProcessW requires for its command line.
    commandLine.Format(u"%s -install", program.GetString());
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION process{};
    // The program runs with the system folder as its current directory and inherits handles.
    if (!CreateProcessW(program, commandLine.GetBuffer(), nullptr, nullptr, TRUE, 0, nullptr,
                        systemFolder, &startup, &process))
        return 0;
    // A sheet that ends meanwhile ends the wait: the run is cancelled, the program goes on alone.
    const bool ended = sheet.WaitForProgram(process.hProcess);
    DWORD exitCode = 0;
    GetExitCodeProcess(process.hProcess, &exitCode);  // read, and not used
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    // The exit code plays no part; only an early end of the sheet fails the install.
    if (!ended) return 0;
    return TheApp().support->SupSetOptionService(service, 1) == 1 ? 1 : 0;
}

int CompareProductVersion(const WCHAR* first, const WCHAR* second) {
    // A missing first file is lower even when the second is missing too, so two missing files give
    // -1.
    if (GetFileAttributesW(first) == INVALID_FILE_ATTRIBUTES) return -1;
    if (GetFileAttributesW(second) == INVALID_FILE_ATTRIBUTES) return 1;
    ULONGLONG a = 0, b = 0;
    if (!ProductVersion(first, a)) return -1;
    if (!ProductVersion(second, b)) return 1;
    return a < b ? -1 : a > b ? 1 : 0;
}

int ReplaceFileAtReboot(const WCHAR* source, const WCHAR* target) {
    CString folder(target);
    // Keeps the target's folder with its trailing backslash; a bare file name uses ".\\" instead.
    int cut = folder.ReverseFind(u'\\');
    folder = cut >= 0 ? folder.Left(cut + 1) : CString(u".\\");
    WCHAR staged[MAX_PATH] = {};
    // With 0 as the unique number, GetTempFileNameW creates an empty file with a new name in that
    // folder.
    if (!GetTempFileNameW(folder, u"", 0, staged)) return 0;
    // The delayed move only records the rename; the staged copy waits in place until the restart.
    if (CopyFileW(source, staged, FALSE) &&
        MoveFileExW(staged, target, MOVEFILE_REPLACE_EXISTING | MOVEFILE_DELAY_UNTIL_REBOOT))
        return 1;
    // On failure, the staged file is deleted so nothing is left behind.
    DeleteFileW(staged);
    return 0;
}

}  // namespace setup
