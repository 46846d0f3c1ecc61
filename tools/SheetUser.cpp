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

void SetColorMatching(HWND dialog, const FilterOptions& f) {
    SetCheck(dialog, filter::kColorMatchingSwitch, true);
    if (f.inputProfile.empty()) return;
    ExpectModal(ModalKind::kDialog, u"ICCSETUP", [&f](HWND profiles) {
        ChooseProfile(profiles, filter::kSetInputProfileButton, f.inputProfile);
        ChooseProfile(profiles, filter::kSetOutputProfileButton, f.outputProfile);
        Click(profiles, IDOK);
    });
    Click(dialog, filter::kSetProfileButton);
}

// The colour adjustment dialog: each switch the command line asks for turned on, each value
// given slid to, then OK.
void AdjustColours(HWND dialog, const FilterOptions& f) {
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
    if (f.colorMatching) SetColorMatching(dialog, f);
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

void SetColours(HWND page, const FilterOptions& f) {
    if (!f.Any()) return;
    ExpectModal(ModalKind::kDialog, u"CORRECT_UI", [&f](HWND dialog) { AdjustColours(dialog, f); });
    Click(page, ui::kColorAdjustmentButton);
}

// Each page of the sheet as the person sees it, one PNG a page, the Paper page first with the
// card's settings set. Coming back to the Paper page asks the printer again, so the person waits
// for its answers and sets the settings again.
void SaveSheetPages(HWND sheet, HWND paperPage, const PrintOptions& o, std::string& faults) {
    SetCardSettings(paperPage, o);
    HWND tabs = PropSheet_GetTabControl(sheet);
    const LRESULT pages = tabs ? SendMessageW(tabs, TCM_GETITEMCOUNT, 0, 0) : 1;
    for (int n = 0; n < pages; ++n) {
        if (n > 0) SelectPage(sheet, n);
        const std::string path = NumberedPath(o.sheetPng, static_cast<size_t>(n));
        OutputFile file(path);
        if (!SavePng(ComposeWindow(sheet), file.TemporaryPath())) {
            AddFault(faults, path + ": the page's picture cannot be written");
            continue;
        }
        file.Commit();
        std::cerr << "sheet page " << n + 1 << " -> " << path << "\n";
    }
    if (pages > 1) {
        SelectPage(sheet, 0);
        if (!WaitForPrinterAnswers(sheet, paperPage))
            AddFault(faults, "the printer did not answer again");
    }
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
            if (!options.sheetPng.empty()) SaveSheetPages(sheet, page, options, faults);
            SetCardSettings(page, options);
            SetColours(page, options.filter);
        }
        if (!PressOk(sheet)) AddFault(faults, "the sheet's OK button could not be pressed");
    });
}

}  // namespace printhost
