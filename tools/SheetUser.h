// The person at the print host's keyboard: what they click, type and slide in the driver's
// document property sheet (the Paper page and the colour adjustment dialog it opens) to give a
// job the card settings of the command line, as someone printing from an application would.
#pragma once

#include <windows.h>

#include <map>
#include <string>
#include <vector>

#include "OutputFile.h"
#include "PrintOptions.h"

namespace printhost {

// The pages of the driver's document sheet: the Paper page and the Version information page.
inline constexpr size_t kSheetPages = 2;

// What the person met in the sheet.
struct SheetOutcome {
    // The Paper page showed no answer of the printer: the sheet's own values are the job's, and
    // its OK sends nothing to the printer.
    bool printerSilent = false;
    // What went wrong (no Paper page, a status query that does not end, an OK button that
    // cannot be pressed), "; " between them.
    std::string faults;
};

// Counts the status worker's results that the calling thread takes from its queue for each
// page, from before the sheet opens for the object's lifetime, so that a result the page took
// before the person looked at it is known: a printer that does not answer shows nothing else.
// One object at a time.
class StatusResults {
  public:
    StatusResults();
    ~StatusResults();
    StatusResults(const StatusResults&) = delete;
    StatusResults& operator=(const StatusResults&) = delete;

    unsigned Count(HWND page) const;

  private:
    static LRESULT CALLBACK Taken(int code, WPARAM removal, LPARAM message);

    static inline StatusResults* watched_ = nullptr;
    HHOOK hook_ = nullptr;
    std::map<HWND, unsigned> counts_;
};

// How many pictures --sheet-png writes for `options`: the sheet's pages, then the colour
// adjustment dialog when the job sets the colour filter, then the profile dialog when it names
// profiles.
size_t SheetPictures(const PrintOptions& options);

// Queues the script of the next property sheet: on its Paper page, once the printer's answers
// show (or the page has been told, as `results` counts, that the printer does not answer), the
// person sets the card's settings from `options` (first writing the sheet's pages as PNGs to
// `sheetPictures`, one a page, when there are any, and after them the dialogs that the sheet opens,
// as they are left) and confirms the sheet.
void ExpectSheetUser(const PrintOptions& options, const std::vector<OutputTarget>& sheetPictures,
                     const StatusResults& results, SheetOutcome& outcome);

// Adds one line to a list of faults kept as one text, "; " between them.
void AddFault(std::string& faults, const std::string& fault);

}  // namespace printhost
