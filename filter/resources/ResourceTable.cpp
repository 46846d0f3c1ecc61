// The module's resource table: its dialog templates and bitmaps, found by the window manager
// and FindResourceW under the module's instance.
#include "Bitmaps.h"
#include "DialogTemplates.h"
#include "ResourceIds.h"

using namespace filter;

// Each entry gives a resource type, its name, its data and its size in bytes, and the entry of
// nulls ends the table. The dialogs are named by the same strings as kAdjustmentDialogName and
// kProfileDialogName, and the bitmaps by number. The swatch entries take kSwatchDibs in its order,
// from index 0 blue to 5 cyan.
WINPLAT_RESOURCE_TABLE = {
    {RT_DIALOG, u"CORRECT_UI", &kAdjustmentDialogTemplate, sizeof kAdjustmentDialogTemplate},
    {RT_DIALOG, u"ICCSETUP", &kProfileDialogTemplate, sizeof kProfileDialogTemplate},
    {RT_BITMAP, MAKEINTRESOURCEW(kSampleBitmap), &kSampleDib, sizeof kSampleDib},
    {RT_BITMAP, MAKEINTRESOURCEW(kSampleWithoutTopRowsBitmap), &kSampleWithoutTopRowsDib,
     sizeof kSampleWithoutTopRowsDib},
    {RT_BITMAP, MAKEINTRESOURCEW(kBlueSwatch), &kSwatchDibs[0], sizeof(SwatchDib)},
    {RT_BITMAP, MAKEINTRESOURCEW(kYellowSwatch), &kSwatchDibs[1], sizeof(SwatchDib)},
    {RT_BITMAP, MAKEINTRESOURCEW(kRedSwatch), &kSwatchDibs[2], sizeof(SwatchDib)},
    {RT_BITMAP, MAKEINTRESOURCEW(kMagentaSwatch), &kSwatchDibs[3], sizeof(SwatchDib)},
    {RT_BITMAP, MAKEINTRESOURCEW(kGreenSwatch), &kSwatchDibs[4], sizeof(SwatchDib)},
    {RT_BITMAP, MAKEINTRESOURCEW(kCyanSwatch), &kSwatchDibs[5], sizeof(SwatchDib)},
    {nullptr, nullptr, nullptr, 0}};
