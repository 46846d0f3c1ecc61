// The driver's two sheets as the common property-sheet library and applications meet them: the
// document sheet with its Paper and Version information pages, the device sheet, and the
// entry points and application calls that show them, driven by scripted users.
#include <commctrl.h>
#include <prsht.h>
#include <winplat/control/broadcasts.h>
#include <winplat/control/memory.h>
#include <winplat/control/os_version.h>
#include <winplat/control/painting.h>
#include <winplat/control/scripted_user.h>
#include <winplat/control/user.h>
#include <winplat/control/windows.h>

#include <DevmodeMerge.h>

#include <cstring>
#include <functional>
#include <string>

#include "sheet_host.h"
#include "ui_driver.h"

namespace ui_test {
namespace {

using namespace winplat::control;

// An older system, for the cases where INIT adds common page records instead of property pages.
const OsVersion kWindows2000{5, 0, 2195, VER_PLATFORM_WIN32_NT, 4, 0, VER_NT_WORKSTATION};

// Uses a fixed 256-unit buffer, so a longer text comes back cut.
std::u16string TextOf(HWND window, int id) {
    WCHAR text[256] = {};
    GetDlgItemTextW(window, id, text, 256);
    return text;
}

std::u16string CaptionOf(HWND window) {
    WCHAR text[256] = {};
    GetWindowTextW(window, text, 256);
    return text;
}

class Sheets : public UiDriver {
  protected:
    // Installs the common property-sheet library into the system directory so the sheets can load
    // it.
    Sheets() { InstallModule(XV20P_MODULE_DIR "/compstui.dll", u"C:\\Windows\\System32"); }
    // Every test must end with no scripted modal failures and no window still alive.
    ~Sheets() override {
        EXPECT_TRUE(scene.Failures().empty());
        EXPECT_TRUE(LiveWindows().empty());
    }

    DOCUMENTPROPERTYHEADER DocumentHeader(DEVMODEW* in, DEVMODEW* out, DWORD mode) {
        DOCUMENTPROPERTYHEADER header{};
        header.cbSize = sizeof header;
        header.hPrinter = Printer();
        header.pszPrinterName = const_cast<LPWSTR>(kPrinter);
        header.pdmIn = in;
        header.pdmOut = out;
        header.fMode = mode;
        return header;
    }

    // The modal scene that the ExpectModal scripts run in, checked for failures when the fixture
    // goes.
    ModalScene scene;
};

// What a sheet was asked at INIT, as the library sees it with property pages (new systems) and
// with common page records (the oldest ones).
TEST_F(Sheets, InitAddsEachSheetsPagesTheWayTheSystemWants) {
    struct Case {
        const char* name;
        const OsVersion& os;
        bool device;
        WORD flags;  // the device header's, or the document header's mode
        WORD function;
        std::vector<WORD> templates;  // of the common page records
        WORD commonFlags;
    } cases[] = {
        {"document, property pages",
         kWindows10Workstation,
         false,
         0,
         CPSFUNC_ADD_HPROPSHEETPAGE,
         {},
         0},
        {"document, common records",
         kWindows2000,
         false,
         0,
         CPSFUNC_ADD_PCOMPROPSHEETUIW,
         {114, 113},
         CPSUIF_UPDATE_PERMISSION},
        {"device, common records",
         kWindows2000,
         true,
         0,
         CPSFUNC_ADD_PCOMPROPSHEETUIW,
         {115},
         CPSUIF_UPDATE_PERMISSION},
        {"device without permission",
         kWindows2000,
         true,
         DPS_NOPERMISSION,
         CPSFUNC_ADD_PCOMPROPSHEETUIW,
         {115},
         0},
    };
    // In each case, INIT must answer 1, store a nonzero UserData, write Result 0, and ask the host
    // for two pages for the document sheet or one for the device sheet.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OsVersionOverride os(c.os);
        // The count of blocks alive before INIT. DESTROY must bring the count back to it, so
        // nothing that INIT allocated is left behind.
        const size_t blocks = LiveMemoryBlocks();
        DOCUMENTPROPERTYHEADER document = DocumentHeader(nullptr, nullptr, c.flags);
        DEVICEPROPERTYHEADER device{sizeof device, c.flags, Printer(), nullptr};
        PFNPROPSHEETUI callback = c.device ? api.devicePropertySheets : api.documentPropertySheets;
        const LPARAM init =
            c.device ? reinterpret_cast<LPARAM>(&device) : reinterpret_cast<LPARAM>(&document);
        SheetHost host;
        PROPSHEETUI_INFO& info = host.Info(PROPSHEETUI_REASON_INIT, init);
        // Preset so the check below shows that INIT writes 0 into Result.
        info.Result = 99;
        ASSERT_EQ(callback(&info, 0), 1);
        EXPECT_NE(info.UserData, 0u);
        EXPECT_EQ(info.Result, 0u);
        const size_t pages = c.device ? 1 : 2;
        ASSERT_EQ(host.Calls().size(), pages);
        for (size_t i = 0; i < pages; ++i) {
            const HostCall& call = host.Calls()[i];
            EXPECT_EQ(call.function, c.function);
            // A property-page handle can't be looked into here, so only the common records are
            // checked.
            if (c.function != CPSFUNC_ADD_PCOMPROPSHEETUIW) continue;
            const auto& record = *reinterpret_cast<const COMPROPSHEETUI*>(call.first);
            EXPECT_EQ(record.cbSize, sizeof record);
            EXPECT_EQ(record.Flags, c.commonFlags);
            EXPECT_EQ(record.hInstCaller, reinterpret_cast<HINSTANCE>(module));
            EXPECT_EQ(record.CallerVersion, 0x900);
            ASSERT_EQ(record.cDlgPage, 1);
            // Templates 114 then 113 serve the document's two pages and 115 the device's one. Each
            // record carries one header item, id 100 plus the page index, and keeps the
            // update-permission flag unless the device header has DPS_NOPERMISSION.
            EXPECT_EQ(record.pDlgPage->DlgTemplateID, c.templates[i]);
            ASSERT_EQ(record.cOptItem, 1);
            EXPECT_EQ(record.pOptItem->DMPubID, static_cast<BYTE>(100 + i));
            EXPECT_EQ(record.pOptItem->Flags, static_cast<DWORD>(OPTIF_CALLBACK));
            EXPECT_EQ(record.pOptItem->pName, MAKEINTRESOURCEW(64734));
            EXPECT_EQ(record.pOptItem->Sel, 64000);
        }

        PROPSHEETUI_INFO_HEADER look{};
        look.cbSize = sizeof look;
        // Info returns the same record each time, so `info` now carries the new reason along with
        // the UserData that INIT stored.
        host.Info(PROPSHEETUI_REASON_GET_INFO_HEADER, init);
        EXPECT_EQ(callback(&info, reinterpret_cast<LPARAM>(&look)), 1);
        EXPECT_EQ(look.Flags, PSUIHDRF_NOAPPLYNOW | PSUIHDRF_PROPTITLE);
        EXPECT_EQ(look.hInst, reinterpret_cast<HINSTANCE>(module));
        EXPECT_EQ(look.IconID, 64062u);
        if (c.device) {
            EXPECT_EQ(look.pTitle, MAKEINTRESOURCEW(64717));
        } else {
            EXPECT_EQ(std::u16string(look.pTitle), u"");
        }

        host.Info(PROPSHEETUI_REASON_GET_ICON, init);
        // GET_ICON is not served and answers -1.
        EXPECT_EQ(callback(&info, 0), -1);
        host.Info(PROPSHEETUI_REASON_DESTROY, init);
        EXPECT_EQ(callback(&info, 0), 1);
        EXPECT_EQ(LiveMemoryBlocks(), blocks);
    }
}

TEST_F(Sheets, InitFailsCleanlyWhenALibraryCallOrAnAllocationFails) {
    JobDevmode out{};
    DOCUMENTPROPERTYHEADER document = DocumentHeader(nullptr, &out.dmPublic, DM_COPY);
    const LPARAM init = reinterpret_cast<LPARAM>(&document);
    const size_t blocks = LiveMemoryBlocks();
    // Refusing either the first page addition or the second fails INIT with -1, and no memory
    // block is left behind.
    for (int refused : {1, 2}) {
        SCOPED_TRACE(refused);
        SheetHost host;
        host.FailFrom(refused);
        EXPECT_EQ(api.documentPropertySheets(&host.Info(PROPSHEETUI_REASON_INIT, init), 0), -1);
        EXPECT_EQ(LiveMemoryBlocks(), blocks);
    }
    // Each allocation of INIT failing in turn: those of the state's heap and record, of the
    // working record and of the option tables fail the sheet, and none leaves a block behind.
    // A sheet that starts all the same (a lookup that falls back) holds a built working record:
    // confirmed, it hands out this driver's settings. Returns INIT's answer, the sheet confirmed
    // and destroyed again after a success.
    auto initWithFailure = [&](int nth) {
        SheetHost host;
        PROPSHEETUI_INFO& info = host.Info(PROPSHEETUI_REASON_INIT, init);
        LONG answer = 0;
        {
            // The failure covers only INIT's allocations; the confirm and destroy below run with
            // allocation working.
            AllocationFailure failure(nth);
            answer = api.documentPropertySheets(&info, 0);
        }
        if (answer == 1) {
            // Cleared so that the signature check shows the record was written by this confirm.
            out = JobDevmode{};
            SETRESULT_INFO confirmed{sizeof confirmed, 0, nullptr, CPSUI_OK};
            host.Info(PROPSHEETUI_REASON_SET_RESULT, init);
            EXPECT_EQ(api.documentPropertySheets(&info, reinterpret_cast<LPARAM>(&confirmed)), 1);
            EXPECT_EQ(out.dmPrivate.signature, kDevmodeSignature);
            host.Info(PROPSHEETUI_REASON_DESTROY, init);
            EXPECT_EQ(api.documentPropertySheets(&info, 0), 1);
        }
        return answer;
    };
    // A run without failure counts how many allocations INIT makes, so each one of them can be
    // failed in turn below.
    const size_t before = AllocationCalls();
    ASSERT_EQ(initWithFailure(0), 1);
    const int allocations = static_cast<int>(AllocationCalls() - before);
    int failed = 0;
    for (int nth = 1; nth <= allocations; ++nth) {
        SCOPED_TRACE(nth);
        const LONG answer = initWithFailure(nth);
        // Each failure either fails INIT with -1 or lets the sheet start; no other answer is
        // accepted.
        EXPECT_TRUE(answer == 1 || answer == -1);
        failed += answer == -1;
        EXPECT_EQ(LiveMemoryBlocks(), blocks);
    }
    // At least five of those allocations must fail the sheet instead of being fallen back from.
    EXPECT_GE(failed, 5);
}

// GET_INFO_HEADER, SET_RESULT and DESTROY answer -1 when UserData is 0 or points at a block that
// is not a sheet state. INIT without a header is refused the same way, and so is a null info
// record.
TEST_F(Sheets, CallbacksRefuseWhatTheyDoNotServe) {
    DOCUMENTPROPERTYHEADER document = DocumentHeader(nullptr, nullptr, 0);
    DEVICEPROPERTYHEADER device{sizeof device, 0, Printer(), nullptr};
    JobDevmode notAState{};  // a block that is no sheet state
    for (PFNPROPSHEETUI callback : {api.documentPropertySheets, api.devicePropertySheets}) {
        const LPARAM init = callback == api.devicePropertySheets
                                ? reinterpret_cast<LPARAM>(&device)
                                : reinterpret_cast<LPARAM>(&document);
        SheetHost host;
        for (int reason : {PROPSHEETUI_REASON_GET_INFO_HEADER, PROPSHEETUI_REASON_SET_RESULT,
                           PROPSHEETUI_REASON_DESTROY}) {
            PROPSHEETUI_INFO& info = host.Info(static_cast<WORD>(reason), init);
            info.UserData = 0;
            EXPECT_EQ(callback(&info, 0), -1);
            info.UserData = reinterpret_cast<ULONG_PTR>(&notAState);
            EXPECT_EQ(callback(&info, 0), -1);
        }
        EXPECT_EQ(callback(&host.Info(PROPSHEETUI_REASON_INIT, 0), 0), -1);
    }
    EXPECT_EQ(api.devicePropertySheets(nullptr, reinterpret_cast<LPARAM>(&device)), -1);
}

// The document sheet shown for DrvDocumentProperties: the caller's output is written when the
// sheet is confirmed and its mode asks for an output; the printer's settings never change.
TEST_F(Sheets, TheDocumentSheetWritesTheOutputOnlyWhenConfirmedAndAsked) {
    const JobDevmode input = Devmode([](JobDevmode& r) {
        r.dmPrivate.zoom = 175;
        r.dmPrivate.copies = 3;
    });
    // Stored bytes that the document sheet must leave untouched in every case.
    SetPrinterValue(kPrinter, common::kPrivateDevmodeValueName, REG_BINARY, {1, 2, 3, 4});
    // The output is written only when the sheet is confirmed and the mode holds DM_COPY or
    // DM_UPDATE. DM_PROMPT alone shows the sheet but writes nothing, and cancelling answers
    // CPSUI_CANCEL.
    struct Case {
        DWORD mode;
        bool confirm;
        LONG answer;
        bool written;
    } cases[] = {{DM_PROMPT | DM_COPY, true, CPSUI_OK, true},
                 {DM_PROMPT | DM_UPDATE, true, CPSUI_OK, true},
                 {DM_PROMPT | DM_COPY, false, CPSUI_CANCEL, false},
                 {DM_PROMPT, true, CPSUI_OK, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        SCOPED_TRACE(c.confirm);
        JobDevmode out{};
        int tabs = 0;
        std::u16string captions;
        // Runs while the sheet is modal: counts its tabs, reads the caption of the first page,
        // selects the second and reads its caption, then confirms or cancels.
        ExpectModal(ModalKind::kPropertySheet, u"", [&](HWND sheet) {
            tabs = static_cast<int>(
                SendMessageW(PropSheet_GetTabControl(sheet), TCM_GETITEMCOUNT, 0, 0));
            captions = CaptionOf(CurrentPage(sheet));
            SelectPage(sheet, 1);
            captions += u"|" + CaptionOf(CurrentPage(sheet));
            EXPECT_TRUE(c.confirm ? PressOk(sheet) : PressCancel(sheet));
        });
        // A fresh copy of the input for each case, since the call gets it through a non-const
        // pointer.
        JobDevmode in = input;
        EXPECT_EQ(api.documentProperties(nullptr, Printer(), const_cast<LPWSTR>(kPrinter),
                                         &out.dmPublic, &in.dmPublic, c.mode),
                  c.answer);
        EXPECT_EQ(tabs, 2);
        EXPECT_EQ(captions, u"Paper|Version information");
        EXPECT_EQ(out.dmPrivate.signature == kDevmodeSignature, c.written);
        // A written output carries the input's private settings, the printer's name and this
        // driver's extra size.
        if (c.written) {
            EXPECT_EQ(out.dmPrivate.zoom, 175);
            EXPECT_EQ(out.dmPrivate.copies, 3);
            EXPECT_EQ(std::u16string(out.dmPublic.dmDeviceName), kPrinter);
            EXPECT_EQ(out.dmPublic.dmDriverExtra, kDevmodeDriverExtra);
        }
        EXPECT_EQ(PrinterValue(kPrinter, common::kPrivateDevmodeValueName),
                  (std::vector<BYTE>{1, 2, 3, 4}));
        // No broadcast goes out for the document sheet, whether it was confirmed or not.
        EXPECT_TRUE(TakeBroadcasts().empty());
    }
}

// An application asks through the spooler, as a program does.
TEST_F(Sheets, ApplicationsPromptThroughTheSpooler) {
    const JobDevmode input = Devmode([](JobDevmode& r) { r.dmPrivate.zoom = 250; });
    struct Case {
        bool advanced;
        bool confirm;
        LONG answer;
    } cases[] = {
        {false, true, IDOK}, {false, false, IDCANCEL}, {true, true, IDOK}, {true, false, IDCANCEL}};
    // Both spooler entry points reach the same document sheet. They answer IDOK or IDCANCEL, and
    // the output carries the input's zoom only when the sheet was confirmed.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.advanced);
        SCOPED_TRACE(c.confirm);
        JobDevmode in = input, out{};
        ExpectModal(ModalKind::kPropertySheet, u"", [&](HWND sheet) {
            EXPECT_TRUE(c.confirm ? PressOk(sheet) : PressCancel(sheet));
        });
        const LONG answer =
            c.advanced
                ? AdvancedDocumentPropertiesW(nullptr, Printer(), const_cast<LPWSTR>(kPrinter),
                                              &out.dmPublic, &in.dmPublic)
                : DocumentPropertiesW(nullptr, Printer(), const_cast<LPWSTR>(kPrinter),
                                      &out.dmPublic, &in.dmPublic,
                                      DM_IN_PROMPT | DM_IN_BUFFER | DM_OUT_BUFFER);
        EXPECT_EQ(answer, c.answer);
        EXPECT_EQ(out.dmPrivate.signature == kDevmodeSignature, c.confirm);
        if (c.confirm) {
            EXPECT_EQ(out.dmPrivate.zoom, 250);
        }
    }
}

TEST_F(Sheets, TheVersionPageNamesTheDriverAndShowsItsPicture) {
    Picture pixels;
    std::u16string texts;
    // Reads five texts and the page's pixels while the Version information page is current, then
    // cancels.
    ExpectModal(ModalKind::kPropertySheet, u"", [&](HWND sheet) {
        SelectPage(sheet, 1);
        HWND page = CurrentPage(sheet);
        // The first three controls hold fixed driver texts. 1076 and 1085 hold the firmware and
        // error-code texts, which are empty here.
        for (int id : {1047, 1049, 1050, 1076, 1085}) texts += TextOf(page, id) + u"|";
        pixels = WindowPixels(page);
        EXPECT_TRUE(PressCancel(sheet));
    });
    JobDevmode out{};
    EXPECT_EQ(api.documentProperties(nullptr, Printer(), const_cast<LPWSTR>(kPrinter),
                                     &out.dmPublic, nullptr, DM_PROMPT | DM_COPY),
              CPSUI_CANCEL);
    // No status worker ran in this process: the printer told nothing.
    EXPECT_EQ(texts,
              u"Printer driver for Brelk XV20P USB Card Printer|"
              u"Ver.1.7 for Windows 7/8/8.1/10(64bit)|"
              u"Copyright (C) Brelk Corporation. All rights reserved.|||");
    // The picture at (180, 50): its key colour lets the page show through.
    ASSERT_GE(pixels.width, 240);
    ASSERT_GE(pixels.height, 150);
    EXPECT_EQ(pixels.At(180 + 20, 50 + 50), RGB(192, 192, 192));  // the body
    EXPECT_EQ(pixels.At(180 + 20, 50 + 15), RGB(40, 120, 200));   // the card
    EXPECT_EQ(pixels.At(180 + 20, 50 + 31), RGB(0, 0, 0));        // the slot
    // The pixel at (181, 51) inside the picture must equal the one at (175, 45) outside it, and
    // must not be the key colour itself.
    EXPECT_EQ(pixels.At(180 + 1, 50 + 1), pixels.At(175, 45));
    EXPECT_NE(pixels.At(180 + 1, 50 + 1), RGB(255, 0, 255));
}

// The device sheet for PrinterProperties: confirmed, it stores the printer-wide settings and
// tells every window; the "Permission" probe stays stored where it could be written.
TEST_F(Sheets, TheDeviceSheetStoresThePrintersSettingsWhenConfirmed) {
    const std::vector<BYTE> unreadable = {9, 9, 9, 9};  // not a stored record: defaults apply
    const JobDevmode defaults = Devmode();
    // What a confirmed store writes: the default record's printer data, kPrinterDataSize bytes.
    const std::vector<BYTE> stored = Bytes(&defaults.printerData, kPrinterDataSize);
    // Settings are stored only when confirmed through a handle with full access. The Permission
    // value appears after any sheet shown through such a handle, cancelled or not. Every confirm
    // is followed by a broadcast, a refused store included.
    struct Case {
        bool administer;
        bool confirm;
        BOOL answer;
        bool storesSettings;
    } cases[] = {{true, true, TRUE, true},
                 {true, false, FALSE, false},
                 // A handle that may not write: the sheet shows, its store is refused.
                 {false, true, TRUE, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.administer);
        SCOPED_TRACE(c.confirm);
        // Reinstalls so each case starts afresh; the third case relies on this to drop the
        // Permission value the second case left.
        Install();
        SetPrinterValue(kPrinter, common::kPrivateDevmodeValueName, REG_BINARY, unreadable);
        // Drains the broadcasts made while setting up.
        TakeBroadcasts();
        std::u16string shown;
        ExpectModal(ModalKind::kPropertySheet, u"", [&](HWND sheet) {
            EXPECT_EQ(SendMessageW(PropSheet_GetTabControl(sheet), TCM_GETITEMCOUNT, 0, 0), 1);
            // Control 1001 of the single page shows the printer's name.
            shown = TextOf(CurrentPage(sheet), 1001);
            EXPECT_TRUE(c.confirm ? PressOk(sheet) : PressCancel(sheet));
        });
        HANDLE administer = nullptr;
        // Full access is opened only for the cases that administer; the others use the fixture's
        // handle.
        PRINTER_DEFAULTSW all{nullptr, nullptr, PRINTER_ALL_ACCESS};
        if (c.administer) {
            ASSERT_TRUE(OpenPrinterW(const_cast<LPWSTR>(kPrinter), &administer, &all));
        }
        EXPECT_EQ(PrinterProperties(nullptr, c.administer ? administer : Printer()), c.answer);
        if (administer) ClosePrinter(administer);
        EXPECT_EQ(shown, kPrinter);
        EXPECT_EQ(PrinterValue(kPrinter, common::kPrivateDevmodeValueName),
                  c.storesSettings ? stored : unreadable);
        EXPECT_EQ(PrinterValue(kPrinter, u"Permission").has_value(), c.administer);
        const std::vector<Broadcast> told = TakeBroadcasts();
        ASSERT_EQ(told.size(), c.confirm ? 1u : 0u);
        if (c.confirm) {
            // The change notice names the printer and is sent with SMTO_ABORTIFHUNG and a timeout
            // of 300.
            EXPECT_EQ(told[0].message, static_cast<UINT>(WM_DEVMODECHANGE));
            EXPECT_EQ(told[0].text, kPrinter);
            EXPECT_EQ(told[0].flags, static_cast<UINT>(SMTO_ABORTIFHUNG));
            EXPECT_EQ(told[0].timeout, 300u);
        }
    }
}

}  // namespace
}  // namespace ui_test
