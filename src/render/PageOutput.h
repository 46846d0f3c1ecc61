// A page's way to the printer: its header at page start, then the colour filter pass over the
// page image and the raster behind the header.
#pragma once

#include "Pdev.h"

// Builds the page header, clears the page image to white, places the zoomed page and queues
// the header.
void QueuePageHeader(PDEV& pdev);

// Runs the colour filter pass under the driver lock and writes the raster; a failed pass leaves
// the page without its raster and tells the user.
void SendPage(PDEV& pdev);

// Copies the current band of the band bitmap into the page image.
void CopyCurrentBand(PDEV& pdev);
