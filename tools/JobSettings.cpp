#include "JobSettings.h"

#include <FilterInterface.h>
#include <windows.h>
#include <winplat/control/user.h>
#include <winspool.h>

#include <cstring>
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

}  // namespace

JobDevmode BuildJobDevmode(const PrintOptions& o) {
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
    std::string faults;
    JobDevmode job{};
    {
        // Every dialog that opens must be one the person expects and closes.
        winplat::control::ModalScene modal;
        ExpectSheetUser(o, faults);
        printer.Properties(job, &merged, DM_IN_PROMPT | DM_IN_BUFFER | DM_OUT_BUFFER,
                           "the card's settings from its sheet");
        for (const std::string& failure : modal.Failures()) AddFault(faults, failure);
    }
    if (o.filter.Any() && !job.dmPrivate.filterSettings.valid)
        AddFault(faults, "the colour adjustment dialog did not take the settings");
    if (!faults.empty()) throw std::runtime_error("in the document sheet, " + faults);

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
