// The resource ids of the Paper page (its template's id is in SheetPages.h): the pictures beside
// the orientation choices and every control of the template. The template, the page's procedure and
// the status worker (which empties the page's printer values when it starts) all name the controls
// by these.
#pragma once

#include <windows.h>

namespace ui {

inline constexpr WORD kPortraitIcon = 111;
inline constexpr WORD kLandscapeIcon = 112;

enum PaperPageControl : WORD {
    kPaperSizeLabel = 1055,
    kPaperList = 2008,
    kOrientationGroup = 1056,
    kPortraitPicture = 1050,
    kLandscapePicture = 1051,
    kPortraitButton = 2002,
    kLandscapeButton = 2004,
    kRotateBox = 1041,
    kOptionGroup = 1062,
    kCopiesLabel = 1057,
    kCopiesEdit = 1010,
    kCopiesSpin = 1011,
    kCopiesRangeText = 1059,
    kZoomLabel = 1058,
    kZoomEdit = 1012,
    kZoomSpin = 1013,
    kZoomUnit = 1061,
    kZoomRangeText = 1060,
    kPaperCutBox = 1037,
    kDensityLabel = 1063,
    kDensityEdit = 1014,
    kDensitySpin = 1015,
    kDensityUnit = 1064,
    kDensityRangeText = 1065,
    kToneLabel = 1066,
    kToneEdit = 1016,
    kToneSpin = 1017,
    kToneUnit = 1067,
    kToneRangeText = 1068,
    kTrailEdgeBox = 1040,
    kTopOffsetLabel = 1069,
    kTopOffsetEdit = 1018,
    kTopOffsetSpin = 1019,
    kTopOffsetRangeText = 1070,
    kPrinterGroup = 1073,
    kRibbonLabel = 1074,
    kRibbonText = 1075,
    kPrintCountLabel = 1080,
    kPrintCountText = 1081,
    kColorAdjustmentButton = 1038,
    kDefaultButton = 1039,
    kRevisionText = 1054,
};

}  // namespace ui
