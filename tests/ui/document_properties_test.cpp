// The document settings without a sheet, the entry points that would show a sheet, and the
// module's exports and attach.
#include <commctrl.h>
#include <winplat/control/activation.h>

#include <cstring>

#include "ui_driver.h"

namespace ui_test {
namespace {

using DocumentProperties = UiDriver;

constexpr LONG kDevmodeBytes = 6056;

// With no sheet information, cbOut is always set to 6056. Mode 0, or DM_COPY with no output,
// answers the size. DM_COPY and DM_UPDATE fill the output merged: stored zoom 175 with the input's
// four copies. DM_MODIFY alone answers 1 but writes nothing. An lParam of 0 answers -1.
TEST_F(DocumentProperties, TheSheetCallbackWithoutASheetAnswersSizeOrSettings) {
    JobDevmode stored = Devmode([](JobDevmode& r) { r.dmPrivate.zoom = 175; });
    Install({}, &stored);
    DEVMODEW input{};  // another driver's public DEVMODE asking for four copies
    input.dmSpecVersion = 0x401;
    input.dmSize = sizeof input;
    input.dmFields = DM_COPIES;
    input.dmCopies = 4;
    struct Case {
        DWORD mode;
        bool output;
        LONG result;
        bool filled;
    } cases[] = {{0, true, kDevmodeBytes, false}, {DM_COPY, false, kDevmodeBytes, false},
                 {DM_COPY, true, 1, true},        {DM_UPDATE, true, 1, true},
                 {DM_MODIFY, true, 1, false},     {DM_COPY | DM_MODIFY, true, 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        JobDevmode out{};
        DOCUMENTPROPERTYHEADER header{};
        header.cbSize = sizeof header;
        header.hPrinter = Printer();
        header.pszPrinterName = const_cast<LPWSTR>(kPrinter);
        header.pdmIn = &input;
        header.pdmOut = c.output ? &out.dmPublic : nullptr;
        header.fMode = c.mode;
        EXPECT_EQ(api.documentPropertySheets(nullptr, reinterpret_cast<LPARAM>(&header)), c.result);
        EXPECT_EQ(header.cbOut, static_cast<DWORD>(kDevmodeBytes));
        EXPECT_EQ(out.dmPrivate.signature == kDevmodeSignature, c.filled);
        if (c.filled) {
            EXPECT_EQ(out.dmPrivate.zoom, 175);
            EXPECT_EQ(out.dmPrivate.copies, 4);
        }
    }
    EXPECT_EQ(api.documentPropertySheets(nullptr, 0), -1);
}

// DM_COPY needs an output and DM_MODIFY needs an input; without them the call fails with
// ERROR_INVALID_PARAMETER. Mode 0 answers the size. Prompt failures are excluded from the error
// check, because they fail for another reason.
TEST_F(DocumentProperties, DocumentPropertiesChecksTheBuffersItsModeNeeds) {
    JobDevmode input = Devmode(), out{};
    struct Case {
        DWORD mode;
        bool input, output;
        LONG result;
    } cases[] = {{0, false, false, kDevmodeBytes},
                 {DM_COPY, true, false, -1},
                 {DM_MODIFY | DM_COPY, false, true, -1},
                 {DM_COPY, false, true, 1},
                 {DM_MODIFY | DM_COPY, true, true, 1},
                 // No common property-sheet library is installed: the sheet cannot be shown.
                 {DM_PROMPT | DM_COPY, true, true, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        SetLastError(0);
        LONG result = api.documentProperties(nullptr, Printer(), const_cast<LPWSTR>(kPrinter),
                                             c.output ? &out.dmPublic : nullptr,
                                             c.input ? &input.dmPublic : nullptr, c.mode);
        EXPECT_EQ(result, c.result);
        if (result == -1 && !(c.mode & DM_PROMPT)) {
            EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
        }
    }
    // Advanced document properties always need a sheet, so here they answer -1.
    EXPECT_EQ(api.advancedDocumentProperties(nullptr, Printer(), const_cast<LPWSTR>(kPrinter),
                                             &out.dmPublic, &input.dmPublic),
              -1);
}

// With sheet information but no property-sheet library, both callbacks fail. The device callback
// also fails on null, unlike the document callback, which answers without a sheet.
TEST_F(DocumentProperties, SheetCallbacksWithoutALibraryMakeNoSheet) {
    PROPSHEETUI_INFO info{};
    info.cbSize = sizeof info;
    DOCUMENTPROPERTYHEADER document{};
    DEVICEPROPERTYHEADER device{};
    info.lParamInit = reinterpret_cast<LPARAM>(&document);
    EXPECT_EQ(api.documentPropertySheets(&info, 0), -1);
    info.lParamInit = reinterpret_cast<LPARAM>(&device);
    EXPECT_EQ(api.devicePropertySheets(&info, 0), -1);
    EXPECT_EQ(api.devicePropertySheets(nullptr, 0), -1);
}

// An all-access handle lets the probe write Permission as a four-byte little-endian 1, even though
// the sheet itself fails.
TEST_F(DocumentProperties, PrinterPropertiesProbesAndKeepsThePermission) {
    HANDLE administer = nullptr;
    PRINTER_DEFAULTSW all{nullptr, nullptr, PRINTER_ALL_ACCESS};
    ASSERT_TRUE(OpenPrinterW(const_cast<LPWSTR>(kPrinter), &administer, &all));
    EXPECT_FALSE(api.printerProperties(nullptr, administer));
    EXPECT_EQ(winplat::control::PrinterValue(kPrinter, u"Permission"),
              (std::vector<BYTE>{1, 0, 0, 0}));
    ClosePrinter(administer);

    // The fixture's reinstalled printer gives a handle that cannot write the probe, so no
    // Permission value appears.
    Install();
    EXPECT_FALSE(api.printerProperties(nullptr, Printer()));  // may not write: no probe value
    EXPECT_FALSE(winplat::control::PrinterValue(kPrinter, u"Permission"));
}

// Sixteen exports are each found both by name and by consecutive ordinals from
// kUiDriverFirstOrdinal, and ordinal 270 resolves to nothing.
TEST_F(DocumentProperties, EveryExportIsFoundByItsOrdinal) {
    for (WORD i = 0; i < 16; ++i) {
        SCOPED_TRACE(kUiDriverExportNames[i]);
        FARPROC byName = GetProcAddress(module, kUiDriverExportNames[i]);
        ASSERT_NE(byName, nullptr);
        EXPECT_EQ(GetProcAddress(module, MAKEINTRESOURCEA(kUiDriverFirstOrdinal + i)), byName);
    }
    EXPECT_EQ(GetProcAddress(module, MAKEINTRESOURCEA(270)), nullptr);
}

// Attach must already have registered the standard control classes and left no activation context
// live. Thread attach, thread detach and an unknown reason 99 each return TRUE.
TEST_F(DocumentProperties, AttachStartsTheStandardControlsInTheModulesContext) {
    EXPECT_TRUE(winplat::control::CommonControlClasses() & ICC_STANDARD_CLASSES);
    EXPECT_EQ(winplat::control::LiveActivationContexts(), 0u);
    for (DWORD reason : {DWORD{DLL_THREAD_ATTACH}, DWORD{DLL_THREAD_DETACH}, DWORD{99}})
        EXPECT_TRUE(api.dllMain(reinterpret_cast<HINSTANCE>(module), reason, nullptr));
}

}  // namespace
}  // namespace ui_test
