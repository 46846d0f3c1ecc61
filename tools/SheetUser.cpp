#include "SheetUser.h"

#include <winplat/control/file_choosers.h>
#include <winplat/control/painting.h>
#include <winplat/control/scripted_user.h>
#include <winplat/control/user.h>
#include <winplat/paths.h>
#include <winplat/strings.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <optional>
#include <chrono>
#include <vector>
#include <string>

#include "OutputFile.h"
#include "ResourceIds.h"
#include "status/StatusQuery.h"
#include "resources/PaperPageIds.h"

namespace printhost {

namespace {

using namespace winplat::control;

// What the Paper page shows of the printer: its remaining ribbon or its print count.
bool ShowsAnswers(HWND page) {
    WCHAR text[8] = {};
    return GetDlgItemTextW(page, ui::kRibbonText, text, 8) > 0 ||
           GetDlgItemTextW(page, ui::kPrintCountText, text, 8) > 0;
}

// How the printer answered the status worker that the Paper page started last.
enum class Answers { Shown, None, Hanging };

// Lets the sheet's messages run until the page has the worker's result: its answers show, or
// it has taken a result since `resultsBefore` and shows none (the printer did not answer). The
// wait only bounds a hang (a printer side that blocks), and allows a minute.
Answers WaitForPrinterAnswers(HWND sheet, HWND page, const StatusResults& results,
                              unsigned resultsBefore) {
    const bool ended = WaitUntil(
        sheet, [&] { return results.Count(page) > resultsBefore || ShowsAnswers(page); },
        std::chrono::minutes(1));
    if (!ended) return Answers::Hanging;
    return ShowsAnswers(page) ? Answers::Shown : Answers::None;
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

// Writes the picture of a window as the person sees it to `file`; what went wrong is a fault.
void SavePicture(HWND window, const OutputTarget& target, const std::string& what,
                 SheetOutcome& outcome) {
    OutputFile file(target);
    errno = 0;
    if (!SavePng(ComposeWindow(window), file.TemporaryPath())) {
        AddFault(outcome.faults, target.name + ": " +
                                     (errno ? std::strerror(errno)
                                            : "the " + what + "'s picture cannot be written"));
        return;
    }
    file.Commit();
    std::cerr << what << " -> " << target.name << "\n";
}

// Where the pictures of the dialogs that the sheet opens go, after the sheet's pages: the
// colour adjustment dialog, then the profile dialog; none without --sheet-png.
struct DialogPictures {
    const OutputTarget* colourDialog;
    const OutputTarget* profileDialog;
    SheetOutcome& outcome;

    void Save(HWND window, const OutputTarget* target, const std::string& what) const {
        if (target) SavePicture(window, *target, what, outcome);
    }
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
        pictures.Save(profiles, pictures.profileDialog, "profile dialog");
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
    pictures.Save(dialog, pictures.colourDialog, "colour adjustment dialog");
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
    TypeNumber(page, ui::kTopOffsetEdit, o.topOffset);
    SetCheck(page, ui::kTrailEdgeBox, o.trailEdgeCorrection);
}

void SetColours(HWND page, const FilterOptions& f, const DialogPictures& pictures) {
    if (!f.Any()) return;
    ExpectModal(ModalKind::kDialog, u"CORRECT_UI",
                [&f, pictures](HWND dialog) { AdjustColours(dialog, f, pictures); });
    Click(page, ui::kColorAdjustmentButton);
}

// What the printer's answers, or their absence, mean for the job.
void NoteAnswers(Answers answers, SheetOutcome& outcome) {
    switch (answers) {
        case Answers::Shown:
            break;
        case Answers::None:
            outcome.printerSilent = true;
            break;
        case Answers::Hanging:
            AddFault(outcome.faults, "the printer's status query did not end within a minute");
            break;
    }
}

// Each page of the sheet as the person sees it, one PNG a page, the Paper page first with the
// card's settings set. Coming back to the Paper page asks the printer again, so the person waits
// for its answers and sets the settings again.
void SaveSheetPages(HWND sheet, HWND paperPage, const StatusResults& results, const PrintOptions& o,
                    const std::vector<OutputTarget>& files, SheetOutcome& outcome) {
    SetCardSettings(paperPage, o);
    HWND tabs = PropSheet_GetTabControl(sheet);
    const LRESULT pages = tabs ? SendMessageW(tabs, TCM_GETITEMCOUNT, 0, 0) : 1;
    if (pages != static_cast<LRESULT>(kSheetPages)) {
        AddFault(outcome.faults, "the sheet has " + std::to_string(pages) + " pages, not " +
                                     std::to_string(kSheetPages));
        return;
    }
    for (int n = 0; n < pages; ++n) {
        if (n > 0) SelectPage(sheet, n);
        SavePicture(sheet, files[static_cast<size_t>(n)], "sheet page " + std::to_string(n + 1),
                    outcome);
    }
    if (pages > 1) {
        const unsigned before = results.Count(paperPage);
        SelectPage(sheet, 0);
        NoteAnswers(WaitForPrinterAnswers(sheet, paperPage, results, before), outcome);
    }
}

}  // namespace

StatusResults::StatusResults() {
    watched_ = this;
    hook_ = SetWindowsHookExW(WH_GETMESSAGE, &Taken, nullptr, GetCurrentThreadId());
}

StatusResults::~StatusResults() {
    if (hook_) UnhookWindowsHookEx(hook_);
    watched_ = nullptr;
}

unsigned StatusResults::Count(HWND page) const {
    const auto it = counts_.find(page);
    return it == counts_.end() ? 0 : it->second;
}

LRESULT CALLBACK StatusResults::Taken(int code, WPARAM removal, LPARAM message) {
    const MSG& m = *reinterpret_cast<const MSG*>(message);
    if (code == HC_ACTION && removal == PM_REMOVE && m.message == ui::kStatusMessage && watched_)
        ++watched_->counts_[m.hwnd];
    return CallNextHookEx(nullptr, code, removal, message);
}

void AddFault(std::string& faults, const std::string& fault) {
    if (!faults.empty()) faults += "; ";
    faults += fault;
}

size_t SheetPictures(const PrintOptions& options) {
    const FilterOptions& f = options.filter;
    if (!f.Any()) return kSheetPages;
    return kSheetPages + 1 + (f.colorMatching && !f.inputProfile.empty() ? 1 : 0);
}

void ExpectSheetUser(const PrintOptions& options, const std::vector<OutputTarget>& sheetPictures,
                     const StatusResults& results, SheetOutcome& outcome) {
    ExpectModal(
        ModalKind::kPropertySheet, u"", [&options, &sheetPictures, &results, &outcome](HWND sheet) {
            HWND page = CurrentPage(sheet);
            if (!GetDlgItem(page, ui::kZoomEdit)) {
                AddFault(outcome.faults, "the sheet shows no Paper page");
            } else {
                // The worker that the sheet started with the page: its result may have come before
                // the person looks, and the count of results taken holds it.
                NoteAnswers(WaitForPrinterAnswers(sheet, page, results, 0), outcome);
                if (!sheetPictures.empty())
                    SaveSheetPages(sheet, page, results, options, sheetPictures, outcome);
                SetCardSettings(page, options);
                auto dialog = [&](size_t n) {
                    return n < sheetPictures.size() ? &sheetPictures[n] : nullptr;
                };
                SetColours(page, options.filter,
                           DialogPictures{dialog(kSheetPages), dialog(kSheetPages + 1), outcome});
            }
            if (!PressOk(sheet))
                AddFault(outcome.faults, "the sheet's OK button could not be pressed");
        });
}

}  // namespace printhost
