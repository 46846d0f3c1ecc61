// A page's way to the printer: at page start a white page image, the zoomed page's placement and
// the queued header; then the colour filter pass over the page image and the raster behind the
// header.
#pragma once

#include "Pdev.h"

namespace render {

// Clears the page's part of the page image to white.
void WhitenPageImage(PDEV& pdev);

// Decides where the zoomed page lies in the page image, from the page's paper and the zoom.
void PlacePage(PDEV& pdev);

// Builds the page header from the page's settings and the copy count and queues it.
void QueuePageHeader(PDEV& pdev);

// Runs the colour filter pass under the driver lock and writes the raster; a failed pass leaves
// the page without its raster and tells the user.
void SendPage(PDEV& pdev);

// Copies the current band of the band bitmap into the page image.
void CopyCurrentBand(PDEV& pdev);

}  // namespace render
