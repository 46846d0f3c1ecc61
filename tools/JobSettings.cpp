#include "JobSettings.h"

#include <FilterInterface.h>
#include <windows.h>
#include <winplat/control/messages.h>
#include <winplat/control/user.h>
#include <winplat/strings.h>
#include <winspool.h>

#include <cstring>
#include <iostream>
#include <iterator>
#include <span>
#include <stdexcept>
#include <string>

#include "PrinterInstall.h"
#include "ProfileCheck.h"
#include "SheetUser.h"

namespace printhost {

namespace {

// The printer opened for the job's settings, closed however they end.
class PrinterHandle {
  public:
    PrinterHandle() {
        if (!OpenPrinterW(const_cast<LPWSTR>(kPrinterName), &handle_, nullptr))
            throw std::runtime_error("the printer cannot be opened");
    }
    ~PrinterHandle() { ClosePrinter(handle_); }
    PrinterHandle(const PrinterHandle&) = delete;
    PrinterHandle& operator=(const PrinterHandle&) = delete;

    // DocumentPropertiesW on `out` (and `in` when given); throws unless it answers IDOK.
    void Properties(JobDevmode& out, const JobDevmode* in, DWORD mode, const char* what) const {
        const LONG result =
            DocumentPropertiesW(nullptr, handle_, const_cast<LPWSTR>(kPrinterName), &out.dmPublic,
                                in ? const_cast<DEVMODEW*>(&in->dmPublic) : nullptr, mode);
        if (result != IDOK)
            throw std::runtime_error(std::string("the driver does not hand out ") + what +
                                     " (answer " + std::to_string(result) + ")");
    }
    LONG DevmodeSize() const {
        return DocumentPropertiesW(nullptr, handle_, const_cast<LPWSTR>(kPrinterName), nullptr,
                                   nullptr, 0);
    }

  private:
    HANDLE handle_ = nullptr;
};

// The card's settings that the job took from the sheet, each compared with the command line's,
// so that a sheet that did not take one is a fault rather than a card printed otherwise. The
// printer's own settings (density, tone, print top offset, trail edge correction) are taken
// only when the sheet could send them to the printer.
void CheckCardSettings(const PrintOptions& o, const DevmodePrivate& job, bool printerSettings,
                       std::string& faults) {
    const struct {
        const char* name;
        LONG asked, taken;
    } settings[] = {
        {"zoom", o.zoom, job.zoom},
        {"rotation", o.rotate180 ? 1 : 0, job.rotate180},
        {"paper cut", o.paperCut ? 1 : 0, job.paperCut},
        {"density", o.density, job.density},
        {"tone", o.tone, job.tone},
        {"print top offset", o.topOffset, job.printTopOffset},
        {"trail edge correction", o.trailEdgeCorrection ? 100 : 0, job.trailEdgeCorrection},
    };
    const size_t checked = printerSettings ? std::size(settings) : 3;
    for (const auto& s : std::span(settings).first(checked))
        if (s.asked != s.taken)
            AddFault(faults, std::string("the ") + s.name + " is " + std::to_string(s.taken) +
                                 ", not " + std::to_string(s.asked));
}

}  // namespace

JobDevmode BuildJobDevmode(const PrintOptions& o, const std::vector<OutputTarget>& sheetPictures) {
    const PrinterHandle printer;
    // The driver hands out the part of its record that travels with a job.
    if (printer.DevmodeSize() != static_cast<LONG>(kTravellingDevmodeSize))
        throw std::runtime_error("the driver's DEVMODE is not the size the print host knows");
    JobDevmode defaults{};
    printer.Properties(defaults, nullptr, DM_OUT_BUFFER, "its default settings");

    JobDevmode merged{};
    defaults.dmPublic.dmOrientation = static_cast<short>(o.orientation);
    defaults.dmPublic.dmCopies = static_cast<short>(o.copies);
    defaults.dmPublic.dmFields |= DM_ORIENTATION | DM_COPIES;
    printer.Properties(merged, &defaults, DM_IN_BUFFER | DM_OUT_BUFFER,
                       "the job's orientation and copies");

    if (!o.filter.inputProfile.empty()) {
        CheckProfileFile(o.filter.inputProfile);
        CheckProfileFile(o.filter.outputProfile);
    }
    SheetOutcome sheet;
    JobDevmode job{};
    {
        // Every dialog that opens must be one the person expects and closes.
        winplat::control::ModalScene modal;
        const StatusResults results;
        ExpectSheetUser(o, sheetPictures, results, sheet);
        printer.Properties(job, &merged, DM_IN_PROMPT | DM_IN_BUFFER | DM_OUT_BUFFER,
                           "the card's settings from its sheet");
        const std::vector<std::string> failures = modal.Failures();
        for (const std::string& failure : failures) AddFault(sheet.faults, failure);
        // What an unexpected message box said, since that tells what went wrong.
        if (!failures.empty())
            for (const winplat::control::ShownMessage& m : winplat::control::TakeShownMessages())
                AddFault(sheet.faults, "the message box \"" + winplat::ToUtf8(m.caption) +
                                           "\" said \"" + winplat::ToUtf8(m.text) + "\"");
    }
    if (o.filter.Any() && !job.dmPrivate.filterSettings.valid)
        AddFault(sheet.faults, "the colour adjustment dialog did not take the settings");
    CheckCardSettings(o, job.dmPrivate, !sheet.printerSilent, sheet.faults);
    if (!sheet.faults.empty()) throw std::runtime_error("in the document sheet, " + sheet.faults);
    if (sheet.printerSilent)
        std::cerr << "printhost: the printer did not answer: the card is printed with the "
                     "sheet's settings, and its density, tone, print top offset and trail edge "
                     "correction were not sent to the printer\n";

    if (o.filter.colorMatching) {
        FilterSettings settings{};
        std::memcpy(&settings, job.dmPrivate.filterSettings.area, sizeof settings);
        if (!settings.colorMatching)
            throw std::runtime_error("the document sheet did not turn colour matching on");
        CheckProfiles(settings);
    }
    return job;
}

}  // namespace printhost
