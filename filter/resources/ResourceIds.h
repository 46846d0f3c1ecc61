// The names and numbers of the module's resources: its two dialog templates, their controls,
// and its bitmaps. Shared by the templates and the dialogs that run them.
#pragma once

#include <windows.h>

namespace filter {

inline constexpr char kAdjustmentDialogName[] = "CORRECT_UI";
inline constexpr char kProfileDialogName[] = "ICCSETUP";

// Bitmaps: the sample picture, the same without its top two rows, and the six colour swatches.
enum BitmapId : WORD {
    kSampleBitmap = 158,
    kSampleWithoutTopRowsBitmap = 162,
    kBlueSwatch = 163,
    kYellowSwatch = 164,
    kRedSwatch = 165,
    kMagentaSwatch = 166,
    kGreenSwatch = 167,
    kCyanSwatch = 168,
};

// The colour adjustment dialog's controls.
enum AdjustmentControlId : WORD {
    kColorMatchingSwitch = 1304,
    kSetProfileButton = 1305,
    kInputProfileName = 1306,
    kOutputProfileName = 1307,
    kInputProfileLabel = 1308,
    kOutputProfileLabel = 1309,
    kLoadBitmapButton = 1310,
    kSaveSettingsButton = 1311,
    kLoadSettingsButton = 1312,
    kColorAdjustSwitch = 1317,
    kUnsharpMaskSwitch = 1318,
    kLowerSampleArea = 1400,
    kUpperSampleArea = 1401,
    kGammaSlider = 1402,
    kAmountSlider = 1403,
    kThresholdSlider = 1404,
    kGammaEdit = 1405,
    kBrightnessEdit = 1406,
    kContrastEdit = 1407,
    kSaturationEdit = 1408,
    kCyanRedEdit = 1409,
    kBrightnessSlider = 1410,
    kContrastSlider = 1411,
    kSaturationSlider = 1412,
    kCyanRedSlider = 1413,
    kMagentaGreenSlider = 1414,
    kYellowBlueSlider = 1415,
    kMagentaGreenEdit = 1416,
    kYellowBlueEdit = 1417,
    kAmountEdit = 1418,
    kThresholdEdit = 1419,
    kFirstAdjustmentText = 1420,  // labels and end texts of the colour adjustment rows
    kLastAdjustmentText = 1440,
    kFirstUnsharpText = 1441,  // those of the unsharp mask rows
    kLastUnsharpText = 1446,
    kBlueSwatchControl = 1447,
    kYellowSwatchControl = 1448,
    kRedSwatchControl = 1449,
    kMagentaSwatchControl = 1450,
    kGreenSwatchControl = 1451,
    kCyanSwatchControl = 1452,
};

// The profile dialog's controls.
enum ProfileControlId : WORD {
    kSetInputProfileButton = 1100,
    kSetOutputProfileButton = 1101,
    kFirstIntentRadio = 1102,
    kLastIntentRadio = 1105,
    kProfileInputName = 1106,
    kProfileOutputName = 1107,
};

}  // namespace filter
