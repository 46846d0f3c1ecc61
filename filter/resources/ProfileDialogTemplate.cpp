// ICCSETUP: the input and output profiles with their "Set Profile..." buttons; the rendering
// intent's group is part of the template but hidden and disabled.
#include "DialogTemplates.h"
#include "ResourceIds.h"

#include <iterator>

namespace filter {
namespace {

// The id of the items never looked up: the three group boxes and the two Profile: labels.
constexpr WORD kNoId = 0xFFFF;
constexpr DWORD kVisible = WS_VISIBLE;
// Lacking WS_VISIBLE and carrying WS_DISABLED, the intent radios are neither shown nor selectable.
// BS_AUTORADIOBUTTON would let a click mark one and clear the others of its group.
constexpr DWORD kHiddenRadio = WS_DISABLED | BS_AUTORADIOBUTTON;

// The first radio's WS_GROUP starts their group and OK's WS_GROUP ends it, so the four radios form
// one group. The Set Profile buttons carry no button style bits, which makes them plain push
// buttons. OK is the default button.
const WINPLAT_DIALOG_ITEM kItems[] = {
    {u"Button", u"Input Profile", kNoId, kVisible | BS_GROUPBOX, 0, 7, 7, 224, 71},
    {u"Static", u"Input Profile:", kNoId, kVisible | SS_RIGHT, 0, 8, 20, 49, 8},
    {u"Static", u"inprofile", kProfileInputName, kVisible | SS_LEFT, 0, 65, 20, 117, 8},
    {u"Static", u"(Image Source: Scanner, Monitor, Printing Press)", 1108, kVisible | SS_LEFT, 0,
     19, 35, 163, 8},
    {u"Button", u"Set Profile...", kSetInputProfileButton, kVisible | WS_TABSTOP, 0, 150, 58, 73,
     14},
    {u"Button", u"Output Profile", kNoId, kVisible | BS_GROUPBOX, 0, 7, 87, 224, 71},
    {u"Static", u"Output Profile:", kNoId, kVisible | SS_RIGHT, 0, 8, 99, 49, 8},
    {u"Static", u"outprofile", kProfileOutputName, kVisible | SS_LEFT, 0, 64, 99, 117, 8},
    {u"Static", u"(Printer)", 1109, kVisible | SS_LEFT, 0, 15, 115, 166, 8},
    {u"Button", u"Set Profile...", kSetOutputProfileButton, kVisible | WS_TABSTOP, 0, 151, 138, 73,
     14},
    {u"Button", u"Rendering Intent", kNoId, WS_DISABLED | BS_GROUPBOX, 0, 7, 167, 224, 72},
    {u"Button", u"Perceptual (Photographic)", 1102, kHiddenRadio | WS_GROUP, 0, 17, 181, 137, 10},
    {u"Button", u"Relative Colorimetric (Digital Proofing)", 1103, kHiddenRadio, 0, 17, 193, 135,
     10},
    {u"Button", u"Saturation (CG, Logo Colors)", 1104, kHiddenRadio, 0, 17, 205, 135, 10},
    {u"Button", u"Digital Proofing (Absolute Colorimetric)", 1105, kHiddenRadio, 0, 17, 217, 135,
     10},
    {u"Button", u"OK", IDOK, kVisible | WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON, 0, 124, 248, 50,
     14},
    {u"Button", u"Cancel", IDCANCEL, kVisible | WS_TABSTOP, 0, 181, 248, 50, 14},
};

}  // namespace

// Unlike the adjustment dialog, the style has no WS_VISIBLE and the position is 0, 0. The 269
// height reaches below OK and Cancel, which end at y 248 + 14 = 262.
const WINPLAT_DIALOG kProfileDialogTemplate{WS_POPUP | WS_CAPTION | DS_MODALFRAME | DS_SETFONT,
                                            0,
                                            0,
                                            0,
                                            238,
                                            269,
                                            u"Color Matching",
                                            kItems,
                                            static_cast<UINT>(std::size(kItems)),
                                            {8, FW_NORMAL, FALSE, u"MS Sans Serif"}};

}  // namespace filter
