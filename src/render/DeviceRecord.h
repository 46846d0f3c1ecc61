// Building the device record for a device context: the job's settings, the zoomed page, the
// band plan, fonts and palette, and GDI's answers.
#pragma once

#include "Pdev.h"

namespace render {

// Copies the page's settings from the settings record and clears the placement.
void RefreshPageInfo(PDEV& pdev);

// The job's settings: the printer's stored settings merged with the application's DEVMODE.
BOOL GetJobDevmode(JobDevmode* dest, const DEVMODEW* pdm, HANDLE printer, const WCHAR* printerName);

}  // namespace render
