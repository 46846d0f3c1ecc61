// The person at the print host's keyboard: what they click, type and slide in the driver's
// document property sheet (the Paper page and the colour adjustment dialog it opens) to give a
// job the card settings of the command line, as someone printing from an application would.
#pragma once

#include <string>

#include "PrintOptions.h"

namespace printhost {

// Queues the script of the next property sheet: on its Paper page, once the printer's answers
// show, the person sets the card's settings from `options` (first writing the sheet's pages as
// PNGs when `options.sheetPng` names a file, and after them the dialogs that the sheet opens,
// as they are left) and confirms the sheet. What went
// wrong (no Paper page, the printer not answering, an OK button that cannot be pressed) is
// added to `faults`.
void ExpectSheetUser(const PrintOptions& options, std::string& faults);

// Adds one line to a list of faults kept as one text, "; " between them.
void AddFault(std::string& faults, const std::string& fault);

}  // namespace printhost
