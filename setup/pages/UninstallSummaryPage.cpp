/*
 * The uninstall summary page. FillSummary rebuilds, on each activation, an owner-drawn list whose
 * lines carry only a packed kind and index. Measuring sizes each line to the page font. Drawing
 * asks DescribeLine for a label and a value, looking up names through the description and the
 * support library at draw time. NearestAbove finds the model and monitor a line belongs to. Finish
 * is refused while any chosen model's printer has jobs.
 */
#include "pages/UninstallSummaryPage.h"

#include <algorithm>
#include <cstdlib>

#include "SupportLists.h"
#include "UninstallSheet.h"
#include "resources/UninstallResources.h"
#include "WizardText.h"

namespace setup {

// Both messages are handled here for the summary list and passed on to SetupPage for the logo.
BEGIN_MESSAGE_MAP(CUWzCheck, SetupPage)
ON_WM_DRAWITEM()
ON_WM_MEASUREITEM()
END_MESSAGE_MAP()

CUWzCheck::CUWzCheck(CUWzSheet& sheet) : SetupPage(kUninstallSummaryDialog), sheet_(sheet) {}

BOOL CUWzCheck::OnInitDialog() {
    SetupPage::OnInitDialog();
    ApplyPageFont({kSummaryList, kSummaryHint});
    return TRUE;
}

BOOL CUWzCheck::OnSetActive() {
    // Rebuilt on every activation, since Back may have changed the chosen model or DeleteAll.
    FillSummary();
    sheet_.RestoreSheetTitle();
    sheet_.UpdateWizardButtons(TRUE, TRUE);
    return SetupPage::OnSetActive();
}

void CUWzCheck::AddLine(UINT kind, int index) {
    // The list keeps this value as the line's item data, which DescribeLine reads back through
    // LB_GETITEMDATA. Only the index's low 16 bits are kept.
    SendDlgItemMessageW(m_hWnd, kSummaryList, LB_ADDSTRING, 0,
                        static_cast<LPARAM>(MakeSummaryLine(kind, index)));
}

// For each chosen model: the heading, the model, a line per printer that uses its driver and,
// when it has port monitors, their heading, each monitor and a line per port it serves; an
// empty line ends the model.
void CUWzCheck::FillSummary() {
    SendDlgItemMessageW(m_hWnd, kSummaryList, LB_RESETCONTENT, 0, 0);
    SetupDescription& description = sheet_.Description();
    SupportLibrary& support = sheet_.Support();
    for (int model : sheet_.ChosenModels()) {
        AddLine(kDriverHeadingString, 0);
        // A model line carries the description row itself.
        AddLine(kModelLabelString, model);
        const int printers =
            DriverPrinterCount(support, CString(DriverModelName(description, model)));
        // A printer line carries only its position. The name is looked up again when the line is
        // drawn.
        for (int k = 0; k < printers; ++k) AddLine(kPrinterLabelString, k);
        const int monitors = DriverPortMonitorCount(description, model);
        if (monitors > 0) {
            // Kind 0 is an empty line, which draws nothing. Here it separates the printers from
            // the monitors.
            AddLine(0, 0);
            AddLine(kMonitorHeadingString, 0);
            for (int j = 0; j < monitors; ++j) {
                AddLine(kMonitorLabelString, j);
                const int ports =
                    MonitorPortCount(support, CString(PortMonitorName(description, model, j)));
                for (int p = 0; p < ports; ++p) AddLine(kPortLabelString, p);
            }
        }
        AddLine(0, 0);
    }
}

// The height of a summary line: the character height of the page's font.
void CUWzCheck::OnMeasureItem(int id, LPMEASUREITEMSTRUCT item) {
    // The page's font, not the list's, sets the height. An lfHeight of -12 gives 12 pixels.
    // Without a font the height is left as given.
    auto font = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
    LOGFONTW description{};
    if (id == kSummaryList && item && font && GetObjectW(font, sizeof description, &description))
        item->itemHeight = static_cast<UINT>(std::abs(description.lfHeight));
    SetupPage::OnMeasureItem(id, item);
}

void CUWzCheck::OnDrawItem(int id, LPDRAWITEMSTRUCT item) {
    if (id == kSummaryList && item) DrawSummaryLine(*item);
    SetupPage::OnDrawItem(id, item);  // the logo, then the default handling
}

int CUWzCheck::NearestAbove(HWND list, UINT line, UINT kind) const {
    for (int at = static_cast<int>(line); at >= 0; --at) {
        auto data = static_cast<SummaryLine>(SendMessageW(list, LB_GETITEMDATA, at, 0));
        if (SummaryKind(data) == kind) return SummaryIndex(data);
    }
    return -1;
}

namespace {

// The index-th name, or empty beyond them.
CString NameAt(const std::vector<std::u16string>& names, int index) {
    return index >= 0 && index < static_cast<int>(names.size()) ? CString(names[index]) : CString();
}

}  // namespace

void CUWzCheck::DescribeLine(HWND list, UINT line, CString& label, CString& value) {
    auto data = static_cast<SummaryLine>(SendMessageW(list, LB_GETITEMDATA, line, 0));
    const UINT kind = SummaryKind(data);
    const int index = SummaryIndex(data);
    SetupDescription& description = sheet_.Description();
    SupportLibrary& support = sheet_.Support();
    // The model is found for every kind, though only monitor, printer and port lines use it.
    const int model = NearestAbove(list, line, kModelLabelString);
    switch (kind) {
        case kDriverHeadingString:
        case kMonitorHeadingString:
            // Headings show a label and no value.
            label.LoadString(kind);
            break;
        case kModelLabelString:
            label.LoadString(kind);
            value = DriverModelName(description, index);
            break;
        case kMonitorLabelString:
            label.LoadString(kind);
            value = PortMonitorName(description, model, index);
            break;
        case kPrinterLabelString:
            value = NameAt(DriverPrinters(support, CString(DriverModelName(description, model))),
                           index);
            break;
        case kPortLabelString: {
            // A port belongs to the nearest monitor line above it. That monitor is looked up
            // within the model found above.
            const int monitor = NearestAbove(list, line, kMonitorLabelString);
            value =
                NameAt(MonitorPorts(support, CString(PortMonitorName(description, model, monitor))),
                       index);
            break;
        }
        default:
            break;
    }
    // Further printers and ports show only their value, in the second column.
    if ((kind == kPrinterLabelString || kind == kPortLabelString) && index == 0 && !value.IsEmpty())
        label.LoadString(kind);
}

// An empty list asks to draw its focus as item -1: there is no line to draw.
void CUWzCheck::DrawSummaryLine(const DRAWITEMSTRUCT& item) {
    if (item.itemID == static_cast<UINT>(-1)) return;
    CDC dc;
    dc.Attach(item.hDC);
    // Measured once, with the first draw's DC, as the widest of the five labels. The value column
    // starts there.
    if (LabelWidth == 0) {
        for (UINT id : {kModelLabelString, kPrinterLabelString, kPortLabelString,
                        kMonitorLabelString, kDeviceDriverLabelString}) {
            LabelWidth = std::max<int32_t>(LabelWidth, dc.GetTextExtent(LoadText(id)).cx);
        }
    }
    HWND list = item.hwndItem;
    RECT area = item.rcItem;
    if (item.itemID == 0 && (item.itemAction & ODA_DRAWENTIRE)) {
        RECT client{};
        ::GetClientRect(list, &client);
        area.bottom = std::max(area.bottom, client.bottom);
    }
    const auto count = static_cast<UINT>(SendMessageW(list, LB_GETCOUNT, 0, 0));
    // The last line's fill reaches one more line down. With rcItem from 40 to 52, the bottom
    // becomes 64.
    if (item.itemID + 1 == count)
        area.bottom = std::max(area.bottom, 2 * item.rcItem.bottom - item.rcItem.top);
    CString label;
    CString value;
    DescribeLine(list, item.itemID, label, value);
    dc.FillSolidRect(&area, GetSysColor(COLOR_BTNFACE));
    dc.TextOut(item.rcItem.left, item.rcItem.top, label);
    dc.TextOut(item.rcItem.left + LabelWidth, item.rcItem.top, value);
    // Detaching leaves the borrowed DC to the list when the CDC is destroyed.
    dc.Detach();
}

bool CUWzCheck::AnyPrinterBusy() {
    for (int model : sheet_.ChosenModels()) {
        const CString name = DriverModelName(sheet_.Description(), model);
        for (const auto& printer : DriverPrinters(sheet_.Support(), name)) {
            int32_t busy = 0;
            // When the call does not set `busy`, it stays 0 and the printer counts as idle.
            sheet_.Support().SupIsPrinterBusy(printer.c_str(), &busy);
            if (busy != 0) return true;
        }
    }
    return false;
}

BOOL CUWzCheck::OnWizardFinish() {
    if (AnyPrinterBusy()) {
        sheet_.ShowSheetMessage(kPrinterBusyString, MB_ICONERROR | MB_SETFOREGROUND);
        // FALSE keeps the wizard open, so the user can retry Finish once the jobs have gone.
        return FALSE;
    }
    return SetupPage::OnWizardFinish();
}

}  // namespace setup
