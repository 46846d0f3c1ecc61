/*
 * The uninstall wizard's model page. Three radio buttons choose whether the list holds only models
 * whose driver is installed, every model, or every model for removal. Each choice rebuilds the
 * list through FillModelList, which keeps the selection where it can. The selection fills the
 * printer box through ShowModelPrinters. Next writes either DeleteAll or the chosen model's
 * description row to the sheet.
 */
#include "pages/UninstallModelPage.h"

#include "SupportLists.h"
#include "UninstallSheet.h"
#include "resources/UninstallResources.h"

namespace setup {

// All three display buttons refill the list, since each changes which models are listed or whether
// one can be chosen.
BEGIN_MESSAGE_MAP(CUWzPrinter, SetupPage)
ON_LBN_SELCHANGE(kUninstallModelList, ShowModelPrinters)
ON_BN_CLICKED(kShowDetectedModels, FillModelList)
ON_BN_CLICKED(kShowAllModels, FillModelList)
ON_BN_CLICKED(kDeleteAllModels, FillModelList)
END_MESSAGE_MAP()

CUWzPrinter::CUWzPrinter(CUWzSheet& sheet) : SetupPage(kUninstallModelDialog), sheet_(sheet) {}

void CUWzPrinter::DoDataExchange(CDataExchange* exchange) {
    SetupPage::DoDataExchange(exchange);
    DDX_Control(exchange, kUninstallModelList, models_);
    DDX_Control(exchange, kModelPrinters, printers_);
    DDX_Control(exchange, kShowDetectedModels, detected_);
    DDX_Control(exchange, kShowAllModels, all_);
    DDX_Control(exchange, kDeleteAllModels, deleteAll_);
}

// The page is made when the user first leaves the welcome page: it starts with the detected
// models, or ends the wizard when the description has no printer entry for this OS.
BOOL CUWzPrinter::OnInitDialog() {
    SetupPage::OnInitDialog();
    ApplyPageFont({kModelLabel, kUninstallModelList, kShowDetectedModels, kShowAllModels,
                   kDeleteAllModels, kPrinterNamesLabel, kModelPrinters, kModelHint});
    if (DriverEntryCount(sheet_.Description()) > 0) {
        detected_.SetCheck(BST_CHECKED);
        all_.SetCheck(BST_UNCHECKED);
        deleteAll_.SetCheck(BST_UNCHECKED);
        FillModelList();
    } else {
        sheet_.ShowSheetMessage(kNoPrinterEntry, MB_ICONERROR | MB_SETFOREGROUND);
        sheet_.EndDialog(IDCANCEL);
    }
    return TRUE;
}

BOOL CUWzPrinter::OnSetActive() {
    sheet_.RestoreSheetTitle();
    sheet_.UpdateWizardButtons(models_.GetCount() > 0, TRUE);
    return SetupPage::OnSetActive();
}

void CUWzPrinter::FillModelList() {
    CString remembered;
    // The selected model's text is kept so that it can be selected again after the list is
    // rebuilt.
    if (int selected = models_.GetCurSel(); selected != LB_ERR)
        models_.GetText(selected, remembered);
    models_.ResetContent();
    SetupDescription& description = sheet_.Description();
    const bool detectedOnly = detected_.GetCheck() == BST_CHECKED;
    for (int i = 0; i < DriverEntryCount(description); ++i) {
        const CString model = DriverModelName(description, i);
        // In detected mode a model is listed only when the support library answers exactly 1.
        if (detectedOnly && sheet_.Support().SupIsDriverInstalled(model, 0) != 1) continue;
        models_.SetItemData(models_.AddString(model), static_cast<DWORD_PTR>(i));
    }
    // Removing all disables the list and sets no selection, so the printer box shows every listed
    // model.
    if (deleteAll_.GetCheck() == BST_CHECKED) {
        models_.EnableWindow(FALSE);
    } else {
        models_.EnableWindow(TRUE);
        int line = remembered.IsEmpty() ? LB_ERR : models_.FindString(-1, remembered);
        models_.SetCurSel(line == LB_ERR ? 0 : line);
    }
    ShowModelPrinters();
    // Next is offered only while at least one model is listed.
    sheet_.UpdateWizardButtons(models_.GetCount() > 0, TRUE);
}

void CUWzPrinter::ShowModelPrinters() {
    printers_.SetWindowText(u"");
    CString model;
    if (deleteAll_.GetCheck() == BST_CHECKED) {
        for (int line = 0; line < models_.GetCount(); ++line) {
            models_.GetText(line, model);
            AppendModelPrinters(model);
        }
        return;
    }
    // With no selection the model stays empty and is still passed on.
    if (int selected = models_.GetCurSel(); selected != LB_ERR) models_.GetText(selected, model);
    AppendModelPrinters(model);
}

void CUWzPrinter::AppendModelPrinters(const CString& model) {
    CString text;
    // The current text is read first, so each call adds to what is shown. Names are joined by CRLF
    // with no leading break.
    printers_.GetWindowText(text);
    for (const auto& name : DriverPrinters(sheet_.Support(), model)) {
        if (!text.IsEmpty()) text += u"\r\n";
        text += CString(name);
    }
    printers_.SetWindowText(text);
}

LRESULT CUWzPrinter::OnWizardNext() {
    // Returning 0 moves on to the summary, which lists every model through ChosenModels.
    if (deleteAll_.GetCheck() == BST_CHECKED) {
        sheet_.DeleteAll = 1;
        return 0;
    }
    sheet_.DeleteAll = 0;
    const int selected = models_.GetCurSel();
    // Returning -1 keeps the wizard on this page.
    if (selected == LB_ERR) {
        sheet_.ShowSheetMessage(kNoModelChosenString, MB_ICONERROR | MB_SETFOREGROUND);
        return -1;
    }
    // The stored row is the description row, not the list position.
    sheet_.ModelIndex = static_cast<int32_t>(models_.GetItemData(selected));
    return 0;
}

}  // namespace setup
