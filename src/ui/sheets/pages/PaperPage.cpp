// The Paper page, the first page of the document sheet: it edits the job settings of the sheet's
// working record (paper, orientation, rotation, copies, zoom, paper cut, trail edge correction,
// the colour filter settings) and the printer-resident settings (density, tone, print top
// offset, trail edge correction), which reach the printer when the sheet is confirmed; it shows
// what the status worker read from the printer.
#include <commctrl.h>
#include <prsht.h>

#include <Diagnostics.h>
#include <ModelTables.h>

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <optional>

#include "sheets/ColorAdjustment.h"
#include "sheets/NumberBoxes.h"
#include "status/PrinterSettings.h"
#include "sheets/SheetPages.h"
#include "sheets/SheetState.h"
#include "status/StatusTexts.h"
#include "resources/PaperPageIds.h"

namespace ui {
namespace {

constexpr LONG kDefaultPaperId = 276;
// Buffer size for one paper name, in characters, passed as the limit to GetPaperName.
constexpr int kPaperNameCharacters = 260;

// The page's own writes into its controls: the changes they cause give the printer-resident
// boxes `origin` instead of counting as the user's edits. Nested writes keep the outer origin.
class PageWrite {
  public:
    // Only the outermost write sets the origin; a nested write keeps the outer one, and the
    // destructor restores both fields, so leaving a nested write leaves the outer write still in
    // force.
    PageWrite(SettingOrigins& origins, SettingOrigin origin)
        : origins_(origins), wasWriting_(origins.pageWriting), wasOrigin_(origins.pageOrigin) {
        if (!wasWriting_) origins.pageOrigin = origin;
        origins.pageWriting = true;
    }
    ~PageWrite() {
        origins_.pageWriting = wasWriting_;
        origins_.pageOrigin = wasOrigin_;
    }
    PageWrite(const PageWrite&) = delete;
    PageWrite& operator=(const PageWrite&) = delete;

  private:
    SettingOrigins& origins_;
    bool wasWriting_;
    SettingOrigin wasOrigin_;
};

// Only the three printer-resident number boxes track an origin; for any other edit control this
// gives null, and changes there only mark the page changed.
SettingOrigin* OriginOfBox(SettingOrigins& origins, WORD edit) {
    switch (edit) {
        case kDensityEdit:
            return &origins.density;
        case kToneEdit:
            return &origins.tone;
        case kTopOffsetEdit:
            return &origins.topOffset;
        default:
            return nullptr;
    }
}

bool Checked(HWND page, WORD id) {
    return IsDlgButtonChecked(page, id) == BST_CHECKED;
}

void Check(HWND page, WORD id, bool on) {
    CheckDlgButton(page, id, on ? BST_CHECKED : BST_UNCHECKED);
}

void FocusOn(HWND page, WORD id) {
    SendMessageW(page, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(page, id)), TRUE);
}

// The valid flag is always copied; the length and bytes are copied only when the source is valid
// (1), so an invalid source leaves the old bytes in place but marked invalid.
void CopyFilterSettings(const FilterSettingsBlob& from, FilterSettingsBlob& to) {
    to.valid = from.valid;
    if (from.valid != 1) return;
    to.length = from.length;
    std::copy(std::begin(from.area), std::end(from.area), to.area);
}

void SelectPaper(HWND page, const JobDevmode& record, LONG id) {
    const int index = common::FindPaperIndex(&record, id);
    SendDlgItemMessageW(page, kPaperList, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void FillPaperList(HWND page, const JobDevmode& record) {
    SendDlgItemMessageW(page, kPaperList, CB_RESETCONTENT, 0, 0);
    // Each name is inserted at its own paper index, so a list position maps straight back to a
    // paper through GetPaperId in LeavePage.
    for (int i = 0; i < common::GetPaperCount(); ++i) {
        WCHAR name[kPaperNameCharacters] = {};
        common::GetPaperName(&record, i, name, kPaperNameCharacters);
        SendDlgItemMessageW(page, kPaperList, CB_INSERTSTRING, static_cast<WPARAM>(i),
                            reinterpret_cast<LPARAM>(name));
    }
    SelectPaper(page, record, record.dmPrivate.paperId);
}

BOOL InitPage(HWND page, PROPSHEETPAGEW* sheetPage) {
    if (!sheetPage) {
        common::ReportNullArgument(5);
        return FALSE;
    }
    // The PROPSHEETPAGE pointer must be stored before PageSheetState is called, because that
    // function reads it from DWLP_USER.
    SetWindowLongPtrW(page, DWLP_USER, reinterpret_cast<LONG_PTR>(sheetPage));
    SheetState* state = PageSheetState(page);
    if (!state) return FALSE;
    PaperPageState& p = state->pageState;
    // Origins are cleared and the writes below run under a Default-origin PageWrite, so the
    // EN_CHANGE notices caused by filling the boxes do not count as user edits.
    p.origins = SettingOrigins{};
    const PageWrite write(p.origins, SettingOrigin::Default);
    const DevmodePrivate& r = state->workingRecord.dmPrivate;
    FillPaperList(page, state->workingRecord);
    CheckRadioButton(page, kPortraitButton, kLandscapeButton,
                     r.orientation == DMORIENT_PORTRAIT ? kPortraitButton : kLandscapeButton);
    InitNumberBox(page, kCopiesBox, r.copies);
    Check(page, kRotateBox, r.rotate180 != 0);
    Check(page, kPaperCutBox, r.paperCut != 0);
    Check(page, kTrailEdgeBox, r.trailEdgeCorrection != 0);
    InitNumberBox(page, kZoomBox, r.zoom);
    InitNumberBox(page, kDensityBox, r.density);
    InitNumberBox(page, kToneBox, r.tone);
    InitNumberBox(page, kTopOffsetBox, r.printTopOffset);
    CopyFilterSettings(r.filterSettings, p.filterSettings);
    // Clears the undo history so that an undo in the copies or zoom box cannot bring back the
    // empty text that was there before the page filled it.
    SendDlgItemMessageW(page, kCopiesEdit, EM_EMPTYUNDOBUFFER, 0, 0);
    SendDlgItemMessageW(page, kZoomEdit, EM_EMPTYUNDOBUFFER, 0, 0);
    // A fresh worker means no status query has run yet for this page, so confirming before one
    // starts sends no printer-resident settings.
    p.worker = StatusWorker{};
    return TRUE;
}

void OnNumberBox(HWND page, SheetState& state, const NumberBox& box, WORD code) {
    SettingOrigins& origins = state.pageState.origins;
    switch (code) {
        case EN_CHANGE:
            if (SettingOrigin* origin = OriginOfBox(origins, box.edit))
                *origin = origins.pageWriting ? origins.pageOrigin : SettingOrigin::Edited;
            NotifyPageChanged(page);
            break;
        case EN_UPDATE:
            CheckNumberBoxText(page, box);
            break;
        case EN_KILLFOCUS:
            CheckNumberBoxRange(page, box);
            break;
        default:
            break;
    }
}

void AdjustColours(HWND page, SheetState& state) {
    LONG confirmed = 0;
    // The dialog edits the page's own copy of the filter settings; the record receives them only
    // when the page is left.
    const int16_t code = RunColorAdjustment(page, &state.pageState.filterSettings, &confirmed);
    if (code != 0) common::LogErrorCode(static_cast<WORD>(code));
    if (confirmed == 1) NotifyPageChanged(page);
    FocusOn(page, kColorAdjustmentButton);
}

// The controls go back to the job defaults; the record follows when the page is left or the
// sheet confirmed. The user asked for the defaults, so the printer-resident ones count as edited.
void RestoreDefaults(HWND page, SheetState& state) {
    // The box writes below run outside any PageWrite, so their EN_CHANGE notices mark the density,
    // tone and top offset as Edited.
    SelectPaper(page, state.workingRecord, kDefaultPaperId);
    CheckRadioButton(page, kPortraitButton, kLandscapeButton, kLandscapeButton);
    for (const NumberBox* box : {&kCopiesBox, &kZoomBox, &kDensityBox, &kToneBox, &kTopOffsetBox})
        SetEditNumber(page, box->edit, box->fallback);
    Check(page, kPaperCutBox, true);
    Check(page, kTrailEdgeBox, true);
    // The trail edge origin is set directly because checking the box from code gives no click
    // notification.
    state.pageState.origins.trailEdge = SettingOrigin::Edited;
    Check(page, kRotateBox, false);
    // Marking the page's filter copy invalid makes LeavePage copy only the invalid flag into the
    // record.
    state.pageState.filterSettings.valid = 0;
    NotifyPageChanged(page);
    FocusOn(page, kDefaultButton);
}

BOOL OnCommand(HWND page, WORD id, WORD code) {
    SheetState* state = PageSheetState(page);
    if (!state) {
        common::ReportNullArgument(6);
        return FALSE;
    }
    // Number boxes are matched before the switch, so every notification from their controls is
    // handled there and none reaches the cases below.
    if (const NumberBox* box = FindNumberBox(id)) {
        OnNumberBox(page, *state, *box, code);
        return TRUE;
    }
    switch (id) {
        case kTrailEdgeBox:
            // A click on the trail edge box marks its setting as the user's, then falls through to
            // report the page changed like the other buttons.
            if (code == BN_CLICKED) state->pageState.origins.trailEdge = SettingOrigin::Edited;
            [[fallthrough]];
        case kPaperCutBox:
        case kRotateBox:
        case kPortraitButton:
        case kLandscapeButton:
            if (code == BN_CLICKED) NotifyPageChanged(page);
            return TRUE;
        case kPaperList:
            if (code == CBN_SELCHANGE) NotifyPageChanged(page);
            return TRUE;
        case kColorAdjustmentButton:
            if (code == BN_CLICKED) AdjustColours(page, *state);
            return TRUE;
        case kDefaultButton:
            if (code == BN_CLICKED) RestoreDefaults(page, *state);
            return TRUE;
        default:
            return FALSE;
    }
}

LONG NumberOr(HWND page, const NumberBox& box, LONG fallback) {
    const LONG value = GetEditNumber(page, box.edit);
    // A value outside the box's range is replaced by the fallback, e.g. a copies entry beyond its
    // maximum is stored as the box's fallback.
    return InRange(box, value) ? value : fallback;
}

// The page's job settings into the working record; the page may always be left.
void LeavePage(HWND page, SheetState& state) {
    DevmodePrivate& r = state.workingRecord.dmPrivate;
    // Density, tone and top offset are not written here; they reach the record only through
    // ApplyPrinterSettings when the sheet is confirmed.
    r.copies = NumberOr(page, kCopiesBox, kCopiesBox.fallback);
    r.zoom = NumberOr(page, kZoomBox, kZoomBox.fallback);
    const LRESULT paper = SendDlgItemMessageW(page, kPaperList, CB_GETCURSEL, 0, 0);
    r.paperId = common::GetPaperId(&state.workingRecord, static_cast<int>(paper));
    r.orientation = Checked(page, kPortraitButton) ? DMORIENT_PORTRAIT : DMORIENT_LANDSCAPE;
    r.rotate180 = Checked(page, kRotateBox) ? 1 : 0;
    r.paperCut = Checked(page, kPaperCutBox) ? 1 : 0;
    r.trailEdgeCorrection = Checked(page, kTrailEdgeBox) ? kTrailEdgeOn : 0;
    CopyFilterSettings(state.pageState.filterSettings, r.filterSettings);
    // The private fields just changed, so the public part of the working record is rebuilt from
    // them.
    RefreshPublicDevmode(state);
}

// On confirming: the printer-resident settings that may be sent go to the printer and into the
// record, when a status query has run for this page since the last wait.
void ApplyPrinterSettings(HWND page, SheetState& state) {
    const PaperPageState& p = state.pageState;
    // A null worker page means no status query has run for this page since the last wait, so
    // nothing is sent to the printer.
    if (!p.worker.page) return;
    const SettingOrigins& o = p.origins;
    PrinterSettingsEdit edit;
    // Each value travels with its origin, so the sender can tell printer-read or default values
    // from the user's edits.
    edit.density = {GetEditNumber(page, kDensityEdit), o.density};
    edit.tone = {GetEditNumber(page, kToneEdit), o.tone};
    edit.topOffset = {GetEditNumber(page, kTopOffsetEdit), o.topOffset};
    edit.trailEdgeOn = Checked(page, kTrailEdgeBox);
    edit.trailEdgeOrigin = o.trailEdge;
    SendPrinterSettings(p.worker.printerName, edit, state.workingRecord);
}

void StartQuery(HWND page, SheetState& state) {
    PaperPageState& p = state.pageState;
    const PageWrite write(p.origins, SettingOrigin::Default);
    // Runs under a Default-origin write, so box changes made while the query starts do not count
    // as the user's.
    StartStatusQuery(page, state.printerName, p.worker);
}

BOOL OnNotify(HWND page, const NMHDR& header) {
    SheetState* state = PageSheetState(page);
    if (!state) {
        common::ReportNullArgument(7);
        return TRUE;
    }
    switch (header.code) {
        case PSN_SETACTIVE:
            StartQuery(page, *state);
            return FALSE;
        case PSN_KILLACTIVE:
            LeavePage(page, *state);
            return FALSE;
        case PSN_APPLY:
            // The settings are sent before the wait, while the worker still shows that a query
            // ran; the result is reported only after the worker has finished.
            ApplyPrinterSettings(page, *state);
            WaitStatusQuery(state->pageState.worker);
            ReportSheetResult(*state);
            return FALSE;
        case PSN_RESET:
            WaitStatusQuery(state->pageState.worker);
            return FALSE;
        default:
            // Notifications this page does not handle return TRUE, unlike the handled ones above,
            // which return FALSE.
            return TRUE;
    }
}

// A box whose printer value is known shows it; the others are emptied (and so show their
// defaults).
void ShowAnswer(HWND page, SettingOrigins& origins, WORD edit, std::optional<LONG> answer) {
    // A known answer counts as FromPrinter; an empty box counts as Default, so neither is taken as
    // a user edit.
    const PageWrite write(origins, answer ? SettingOrigin::FromPrinter : SettingOrigin::Default);
    if (answer)
        SetEditNumber(page, edit, *answer);
    else
        SetDlgItemTextW(page, edit, u"");
}

// The status worker's result: the printer's information and its resident settings.
BOOL OnStatus(HWND page, LPARAM message) {
    SheetState* state = PageSheetState(page);
    if (!state) {
        common::ReportNullArgument(7);
        return TRUE;
    }
    const StatusValues& values = GetStatusValues();
    // The ribbon comes from the message's lParam; the print count and the printer-resident values
    // come from the shared status values.
    SetDlgItemTextW(page, kRibbonText, RibbonText(RibbonOf(message)).c_str());
    SetDlgItemTextW(page, kPrintCountText, PrintCountText(values.printCount.Get()).c_str());
    const PrinterAnswers answers = TakePrinterAnswers(values);
    SettingOrigins& origins = state->pageState.origins;
    ShowAnswer(page, origins, kDensityEdit, answers.density);
    ShowAnswer(page, origins, kToneEdit, answers.tone);
    ShowAnswer(page, origins, kTopOffsetEdit, answers.topOffset);
    if (answers.trailEdge) {
        // The trail edge box is set only when the printer reported it, and its origin is set
        // directly since checking it from code sends no click.
        Check(page, kTrailEdgeBox, *answers.trailEdge != 0);
        origins.trailEdge = SettingOrigin::FromPrinter;
    }
    // The printer's answers are merged into the working record as well as shown in the boxes.
    MergePrinterAnswers(answers, state->workingRecord);
    return TRUE;
}

}  // namespace

INT_PTR CALLBACK PaperPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            return InitPage(page, reinterpret_cast<PROPSHEETPAGEW*>(lParam));
        case WM_COMMAND:
            return OnCommand(page, LOWORD(wParam), HIWORD(wParam));
        case WM_NOTIFY:
            if (!lParam) return FALSE;
            return OnNotify(page, *reinterpret_cast<const NMHDR*>(lParam));
        case kStatusMessage:
            return OnStatus(page, lParam);
        case WM_HELP:
            // Help is claimed only when the page has a valid state and the message carries help
            // data; otherwise a null argument is reported.
            if (PageSheetState(page) && lParam) return TRUE;
            common::ReportNullArgument(7);
            return FALSE;
        case WM_CONTEXTMENU:
            if (PageSheetState(page)) return TRUE;
            common::ReportNullArgument(8);
            return FALSE;
        default:
            return FALSE;
    }
}

}  // namespace ui
