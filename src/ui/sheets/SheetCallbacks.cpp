// The two sheet callbacks that the common property-sheet library calls: the document sheet
// (job settings, with the Paper and Version information pages) and the device sheet (the
// printer-wide settings). Each sheet owns a SheetState from INIT to DESTROY.
#include <DevmodeDefaults.h>
#include <DevmodeMerge.h>
#include <DriverProcess.h>
#include <OsVersion.h>

#include <cstring>

#include "ActivationContext.h"
#include "Exports.h"
#include "SheetState.h"

namespace ui {
namespace {

constexpr WORD kSheetLook = PSUIHDRF_NOAPPLYNOW | PSUIHDRF_PROPTITLE;
constexpr ULONG_PTR kPrinterIcon = 64062;       // the library's printer icon
constexpr ULONG_PTR kDeviceSheetTitle = 64717;  // the library's "Device Settings"
constexpr UINT kBroadcastTimeoutMs = 300;

// A template page as a property page made inside the module's activation context.
LONG_PTR AddPropertyPage(SheetState& state, const SheetPage& page) {
    ModuleActivation activation;
    PROPSHEETPAGEW record{};
    record.dwSize = PROPSHEETPAGEW_V3_SIZE;
    record.dwFlags = ((page.flags & kPageHasHelp) ? PSP_HASHELP : 0) |
                     ((page.flags & kPageUsesIconId) ? PSP_USEICONID : 0);
    if (activation.Context()) {
        record.dwFlags |= PSP_USEFUSIONCONTEXT;
        record.hActCtx = activation.Context();
    }
    record.hInstance = (page.flags & kPageOwnModule) ? page.module : common::GetDriverModule();
    record.pszTemplate = MAKEINTRESOURCEW(page.templateId);
    record.pszIcon = MAKEINTRESOURCEW(page.iconId);
    record.pfnDlgProc = page.procedure;
    record.lParam = reinterpret_cast<LPARAM>(&state);
    HPROPSHEETPAGE handle = CreatePropertySheetPageW(&record);
    if (!handle) return 0;
    const LONG_PTR added = state.sheetCallback(state.sheetHandle, CPSFUNC_ADD_HPROPSHEETPAGE,
                                               reinterpret_cast<LPARAM>(handle), 0);
    if (!added) DestroyPropertySheetPage(handle);
    return added;
}

bool AddSheetPages(SheetState& state) {
    const bool propertyPages = common::GetOsVersionCode() >= common::kOsWindowsXp;
    for (int i = 0; i < state.pageCount; ++i) {
        const SheetPage& page = state.pages[i];
        LONG_PTR handle = 0;
        if (page.kind == kTemplatePage && (page.flags != 0 || propertyPages)) {
            handle = AddPropertyPage(state, page);
        } else {
            LONG added = 0;
            handle = state.sheetCallback(state.sheetHandle, CPSFUNC_ADD_PCOMPROPSHEETUIW,
                                         reinterpret_cast<LPARAM>(&state.pageRecords[i].common),
                                         reinterpret_cast<LPARAM>(&added));
        }
        if (!handle) return false;
        state.pageRecords[i].handle = handle;
    }
    return true;
}

LONG Initialise(PPROPSHEETUI_INFO info, SheetState* state) {
    if (!IsValidSheetState(state)) return -1;
    state->sheetCallback = info->pfnComPropSheet;
    state->sheetHandle = info->hComPropSheet;
    if (!state->sheetCallback || !AddSheetPages(*state)) {
        DestroySheetState(state);
        return -1;
    }
    info->UserData = reinterpret_cast<ULONG_PTR>(state);
    info->Result = 0;
    return 1;
}

void DescribeSheet(LPARAM lParam, LPWSTR title) {
    auto* header = reinterpret_cast<PPROPSHEETUI_INFO_HEADER>(lParam);
    if (!header) return;
    header->Flags = kSheetLook;
    header->pTitle = title;
    header->hInst = common::GetDriverModule();
    header->IconID = kPrinterIcon;
}

LRESULT ReportedResult(LPARAM lParam) {
    auto* report = reinterpret_cast<PSETRESULT_INFO>(lParam);
    return report ? report->Result : CPSUI_CANCEL;
}

// The document sheet's confirmed settings reach the caller's output DEVMODE when its mode asks
// for an output.
void CopyConfirmedDevmode(SheetState& state, const DOCUMENTPROPERTYHEADER& header) {
    if (!header.pdmOut || !(header.fMode & (DM_UPDATE | DM_COPY))) return;
    common::FillPublicDevmode(state.working, state.printer, header.pszPrinterName);
    std::memcpy(header.pdmOut, state.working, kTravellingDevmodeSize);
}

// The device sheet's confirmed settings are stored for the printer, and every window is told
// that the printer's settings changed.
void StoreConfirmedSettings(SheetState& state) {
    common::FillPublicDevmode(state.working, state.printer, state.printerName);
    common::WriteDevmodePrinterData(state.working, state.printer, state.printerName, nullptr);
    DWORD_PTR answer = 0;
    SendMessageTimeoutW(HWND_BROADCAST, WM_DEVMODECHANGE, 0,
                        reinterpret_cast<LPARAM>(state.printerName), SMTO_ABORTIFHUNG,
                        kBroadcastTimeoutMs, &answer);
}

// The reasons after INIT, alike for both sheets but for the title and what a confirmed sheet
// does. An invalid state, or a reason not served, gives -1.
template <class Confirm>
LONG AnswerReason(PPROPSHEETUI_INFO info, LPARAM lParam, LPWSTR title, Confirm confirm) {
    auto* state = reinterpret_cast<SheetState*>(info->UserData);
    if (!IsValidSheetState(state)) return -1;
    switch (info->Reason) {
        case PROPSHEETUI_REASON_GET_INFO_HEADER:
            DescribeSheet(lParam, title);
            return 1;
        case PROPSHEETUI_REASON_DESTROY:
            DestroySheetState(state);
            info->UserData = 0;
            return 1;
        case PROPSHEETUI_REASON_SET_RESULT: {
            const LRESULT result = ReportedResult(lParam);
            if (result == CPSUI_OK) confirm(*state);
            info->Result = static_cast<ULONG_PTR>(result);
            return 1;
        }
        default:
            return -1;
    }
}

// The document sheet without a sheet: the size of the driver's DEVMODE, or the printer's
// settings merged with the caller's input copied into the caller's output.
LONG AnswerWithoutSheet(DOCUMENTPROPERTYHEADER& header) {
    header.cbOut = kTravellingDevmodeSize;
    if (header.fMode == 0 || !header.pdmOut) return static_cast<LONG>(kTravellingDevmodeSize);
    if (header.fMode & (DM_UPDATE | DM_COPY)) {
        if (!common::ProcessDevmode(
                header.pdmOut, header.pdmIn, header.hPrinter, header.pszPrinterName, nullptr,
                common::kDocumentPropertiesRequest.flags, common::kDocumentPropertiesRequest.tag))
            return 0;
    }
    return 1;
}

}  // namespace
}  // namespace ui

LONG WINAPI DrvDocumentPropertySheets(PPROPSHEETUI_INFO pPSUIInfo, LPARAM lParam) {
    if (!pPSUIInfo) {
        if (!lParam) return -1;
        return ui::AnswerWithoutSheet(*reinterpret_cast<PDOCUMENTPROPERTYHEADER>(lParam));
    }
    auto* header = reinterpret_cast<PDOCUMENTPROPERTYHEADER>(pPSUIInfo->lParamInit);
    if (!header) return -1;
    if (pPSUIInfo->Reason == PROPSHEETUI_REASON_INIT)
        return ui::Initialise(pPSUIInfo, ui::CreateSheetState(header, nullptr));
    return ui::AnswerReason(
        pPSUIInfo, lParam, const_cast<LPWSTR>(u""),
        [header](ui::SheetState& state) { ui::CopyConfirmedDevmode(state, *header); });
}

LONG WINAPI DrvDevicePropertySheets(PPROPSHEETUI_INFO pPSUIInfo, LPARAM lParam) {
    if (!pPSUIInfo || !pPSUIInfo->lParamInit) return -1;
    auto* header = reinterpret_cast<PDEVICEPROPERTYHEADER>(pPSUIInfo->lParamInit);
    if (pPSUIInfo->Reason == PROPSHEETUI_REASON_INIT)
        return ui::Initialise(pPSUIInfo, ui::CreateSheetState(nullptr, header));
    return ui::AnswerReason(pPSUIInfo, lParam, reinterpret_cast<LPWSTR>(ui::kDeviceSheetTitle),
                            ui::StoreConfirmedSettings);
}
