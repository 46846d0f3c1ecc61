#include "SheetUser.h"

#include <winplat/control/file_choosers.h>
#include <winplat/control/painting.h>
#include <winplat/control/scripted_user.h>
#include <winplat/control/user.h>
#include <winplat/paths.h>
#include <winplat/strings.h>

#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

#include "OutputFile.h"
#include "ResourceIds.h"
#include "resources/PaperPageIds.h"

namespace printhost {

namespace {

using namespace winplat::control;

// Lets the page's messages run until the printer's answers show on it (the status query's last
// text filled); whether they came within the time a person would wait.
bool WaitForPrinterAnswers(HWND sheet, HWND page) {
    return WaitUntil(sheet, [page] {
        WCHAR text[8] = {};
        return GetDlgItemTextW(page, ui::kPrintCountText, text, 8) > 0;
    });
}

bool IsChecked(HWND window, int id) {
    return IsDlgButtonChecked(window, id) == BST_CHECKED;
}

// Clicks a check box or switch until it shows `on` (a single click, as a person would).
void SetCheck(HWND window, int id, bool on) {
    if (IsChecked(window, id) != on) Click(window, id);
}

// Replaces a number box's text with `value` and leaves the box, so that the page takes it.
void TypeNumber(HWND page, int id, int value) {
    Type(page, id, winplat::FromUtf8(std::to_string(value)));
    Leave(page, id);
}

// Writes the picture of a window as the person sees it to the numbered file `n` of
// `--sheet-png`; nothing without that option.
void SavePicture(HWND window, const PrintOptions& o, size_t n, const std::string& what,
                 std::string& faults) {
    if (o.sheetPng.empty()) return;
    const std::string path = NumberedPath(o.sheetPng, n);
    OutputFile file(path);
    if (!SavePng(ComposeWindow(window), file.TemporaryPath())) {
        AddFault(faults, path + ": the " + what + "'s picture cannot be written");
        return;
    }
    file.Commit();
    std::cerr << what << " -> " << path << "\n";
}

// Where the pictures of the dialogs that the sheet opens go: after the sheet's pages, the
// colour adjustment dialog, then the profile dialog.
struct DialogPictures {
    const PrintOptions& options;
    size_t first;
    std::string& faults;
};

void SlideTo(HWND dialog, int id, const std::optional<int>& value) {
    if (value) Slide(dialog, id, *value);
}

// A profile named on the command line, chosen through the profile dialog's file chooser.
void ChooseProfile(HWND profileDialog, int button, const std::string& hostPath) {
    const std::u16string path =
        winplat::ToWindowsPath(std::filesystem::absolute(hostPath).string());
    ExpectModal(ModalKind::kFileChooser, u"", [path](HWND) { ChooseFile(path); });
    Click(profileDialog, button);
}

void SetColorMatching(HWND dialog, const FilterOptions& f, const DialogPictures& pictures) {
    SetCheck(dialog, filter::kColorMatchingSwitch, true);
    if (f.inputProfile.empty()) return;
    ExpectModal(ModalKind::kDialog, u"ICCSETUP", [&f, pictures](HWND profiles) {
        ChooseProfile(profiles, filter::kSetInputProfileButton, f.inputProfile);
        ChooseProfile(profiles, filter::kSetOutputProfileButton, f.outputProfile);
        SavePicture(profiles, pictures.options, pictures.first + 1, "profile dialog",
                    pictures.faults);
        Click(profiles, IDOK);
    });
    Click(dialog, filter::kSetProfileButton);
}

// The colour adjustment dialog: each switch the command line asks for turned on, each value
// given slid to, then OK.
void AdjustColours(HWND dialog, const FilterOptions& f, const DialogPictures& pictures) {
    if (f.ColorAdjustment()) {
        SetCheck(dialog, filter::kColorAdjustSwitch, true);
        SlideTo(dialog, filter::kGammaSlider, f.gamma);
        SlideTo(dialog, filter::kBrightnessSlider, f.brightness);
        SlideTo(dialog, filter::kContrastSlider, f.contrast);
        SlideTo(dialog, filter::kSaturationSlider, f.saturation);
        SlideTo(dialog, filter::kCyanRedSlider, f.cyanRed);
        SlideTo(dialog, filter::kMagentaGreenSlider, f.magentaGreen);
        SlideTo(dialog, filter::kYellowBlueSlider, f.yellowBlue);
    }
    if (f.unsharpAmount) {
        SetCheck(dialog, filter::kUnsharpMaskSwitch, true);
        SlideTo(dialog, filter::kAmountSlider, f.unsharpAmount);
        SlideTo(dialog, filter::kThresholdSlider, f.unsharpThreshold);
    }
    if (f.colorMatching) SetColorMatching(dialog, f, pictures);
    SavePicture(dialog, pictures.options, pictures.first, "colour adjustment dialog",
                pictures.faults);
    Click(dialog, IDOK);
}

// The card's settings on the Paper page, each as a person sets it, so that setting them again
// changes nothing.
void SetCardSettings(HWND page, const PrintOptions& o) {
    TypeNumber(page, ui::kZoomEdit, o.zoom);
    SetCheck(page, ui::kRotateBox, o.rotate180);
    SetCheck(page, ui::kPaperCutBox, o.paperCut);
    TypeNumber(page, ui::kDensityEdit, o.density);
    TypeNumber(page, ui::kToneEdit, o.tone);
    SetCheck(page, ui::kTrailEdgeBox, o.trailEdgeCorrection);
}

void SetColours(HWND page, const FilterOptions& f, const DialogPictures& pictures) {
    if (!f.Any()) return;
    ExpectModal(ModalKind::kDialog, u"CORRECT_UI",
                [&f, pictures](HWND dialog) { AdjustColours(dialog, f, pictures); });
    Click(page, ui::kColorAdjustmentButton);
}

// Each page of the sheet as the person sees it, one PNG a page, the Paper page first with the
// card's settings set. Coming back to the Paper page asks the printer again, so the person waits
// for its answers and sets the settings again. The number of pages written.
size_t SaveSheetPages(HWND sheet, HWND paperPage, const PrintOptions& o, std::string& faults) {
    SetCardSettings(paperPage, o);
    HWND tabs = PropSheet_GetTabControl(sheet);
    const LRESULT pages = tabs ? SendMessageW(tabs, TCM_GETITEMCOUNT, 0, 0) : 1;
    for (int n = 0; n < pages; ++n) {
        if (n > 0) SelectPage(sheet, n);
        SavePicture(sheet, o, static_cast<size_t>(n), "sheet page " + std::to_string(n + 1),
                    faults);
    }
    if (pages > 1) {
        SelectPage(sheet, 0);
        if (!WaitForPrinterAnswers(sheet, paperPage))
            AddFault(faults, "the printer did not answer again");
    }
    return static_cast<size_t>(pages);
}

}  // namespace

void AddFault(std::string& faults, const std::string& fault) {
    if (!faults.empty()) faults += "; ";
    faults += fault;
}

void ExpectSheetUser(const PrintOptions& options, std::string& faults) {
    ExpectModal(ModalKind::kPropertySheet, u"", [&options, &faults](HWND sheet) {
        HWND page = CurrentPage(sheet);
        if (!WaitForPrinterAnswers(sheet, page)) AddFault(faults, "the printer did not answer");
        if (!GetDlgItem(page, ui::kZoomEdit)) {
            AddFault(faults, "the sheet shows no Paper page");
        } else {
            size_t pages = 0;
            if (!options.sheetPng.empty()) pages = SaveSheetPages(sheet, page, options, faults);
            SetCardSettings(page, options);
            SetColours(page, options.filter, DialogPictures{options, pages, faults});
        }
        if (!PressOk(sheet)) AddFault(faults, "the sheet's OK button could not be pressed");
    });
}

}  // namespace printhost
