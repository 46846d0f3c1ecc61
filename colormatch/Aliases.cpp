// Each entry point is exported a second time under its name followed by "_", and the Windows
// ordinals of all thirty.
#include <winplat/module.h>

#include "ColorMatch.h"

// Each wrapper below passes its arguments, in the same order and unchanged, to the entry point of
// the same name without the "_", and hands back whatever that returns; nothing is checked or
// converted here, so both names behave alike.
WINPLAT_EXPORT int32_t SDKCMOpenProfile_(const char* path, ProfileHandle* profile) {
    return SDKCMOpenProfile(path, profile);
}
WINPLAT_EXPORT void SDKCMCloseProfile_(ProfileHandle* profile) {
    SDKCMCloseProfile(profile);
}
WINPLAT_EXPORT void SDKCMCreatLUT_(uint16_t a, uint16_t b, uint16_t c, uint16_t d, uint16_t e,
                                   intptr_t f) {
    SDKCMCreatLUT(a, b, c, d, e, f);
}
// The handle returned is the one SDKCMCreateColorWorld gives, so a world made through either name
// can be passed to either name of the calls that take a world.
WINPLAT_EXPORT ColorWorldHandle SDKCMCreateColorWorld_(int32_t intent, ProfileHandle* source,
                                                       void* reserved, ProfileHandle* destination,
                                                       const uint8_t* curveTable) {
    return SDKCMCreateColorWorld(intent, source, reserved, destination, curveTable);
}
// Disposing through this name is disposing through SDKCMDisposeColorWorld, so a world must be
// disposed through only one of the two names, once.
WINPLAT_EXPORT void SDKCMDisposeColorWorld_(ColorWorldHandle world) {
    SDKCMDisposeColorWorld(world);
}
WINPLAT_EXPORT int32_t SDKCMMatchPixelMap_(ColorWorldHandle world, const PixelMap* source,
                                           PixelMap* destination) {
    return SDKCMMatchPixelMap(world, source, destination);
}
WINPLAT_EXPORT int32_t SDKCMMatchPlaneMap_(ColorWorldHandle world, const PlaneMap* source,
                                           PlaneMap* destination) {
    return SDKCMMatchPlaneMap(world, source, destination);
}
WINPLAT_EXPORT int32_t SDKCMGetNumsOfInPixComp_(ColorWorldHandle world) {
    return SDKCMGetNumsOfInPixComp(world);
}
WINPLAT_EXPORT int32_t SDKCMGetNumsOfOutPixComp_(ColorWorldHandle world) {
    return SDKCMGetNumsOfOutPixComp(world);
}
// The untyped pointers and integers are forwarded as they are; what they must point to is set by
// SDKCMGetPartialProfileElement alone.
WINPLAT_EXPORT void* SDKCMGetPartialProfileElement_(void* profile, int32_t a, int32_t b, void* c,
                                                    void* d) {
    return SDKCMGetPartialProfileElement(profile, a, b, c, d);
}
WINPLAT_EXPORT void SDKCMGetProfileHeader_(const ProfileHandle* profile, ProfileHeader* header) {
    SDKCMGetProfileHeader(profile, header);
}
WINPLAT_EXPORT void* SDKCMConvertColorWorldToIPB_(void* a, void* b) {
    return SDKCMConvertColorWorldToIPB(a, b);
}
WINPLAT_EXPORT void SDKCMGetTagTableInfo_(void* a, void* b, void* c) {
    SDKCMGetTagTableInfo(a, b, c);
}
// The table filled here is the one that SDKCMMatchPixelMapIccLut and its alias read.
WINPLAT_EXPORT int32_t SDKCMMatchMakeIccLut_(int32_t channels, uint8_t* table) {
    return SDKCMMatchMakeIccLut(channels, table);
}
WINPLAT_EXPORT int32_t SDKCMMatchPixelMapIccLut_(const PixelMap* source, PixelMap* destination,
                                                 const uint8_t* table) {
    return SDKCMMatchPixelMapIccLut(source, destination, table);
}

// Each entry point takes an odd ordinal and its "_" alias the even ordinal after it, so entry
// point n of the fifteen has 2n-1 and its alias 2n. The {0, nullptr} entry ends the table and
// names no export.
WINPLAT_ORDINAL_TABLE = {
    {1, "SDKCMOpenProfile"},
    {2, "SDKCMOpenProfile_"},
    {3, "SDKCMCloseProfile"},
    {4, "SDKCMCloseProfile_"},
    {5, "SDKCMCreatLUT"},
    {6, "SDKCMCreatLUT_"},
    {7, "SDKCMCreateColorWorld"},
    {8, "SDKCMCreateColorWorld_"},
    {9, "SDKCMDisposeColorWorld"},
    {10, "SDKCMDisposeColorWorld_"},
    {11, "SDKCMMatchPixelMap"},
    {12, "SDKCMMatchPixelMap_"},
    {13, "SDKCMMatchPlaneMap"},
    {14, "SDKCMMatchPlaneMap_"},
    {15, "SDKCMGetNumsOfInPixComp"},
    {16, "SDKCMGetNumsOfInPixComp_"},
    {17, "SDKCMGetNumsOfOutPixComp"},
    {18, "SDKCMGetNumsOfOutPixComp_"},
    {19, "SDKCMGetPartialProfileElement"},
    {20, "SDKCMGetPartialProfileElement_"},
    {21, "SDKCMGetProfileHeader"},
    {22, "SDKCMGetProfileHeader_"},
    {23, "SDKCMConvertColorWorldToIPB"},
    {24, "SDKCMConvertColorWorldToIPB_"},
    {25, "SDKCMGetTagTableInfo"},
    {26, "SDKCMGetTagTableInfo_"},
    {27, "SDKCMMatchMakeIccLut"},
    {28, "SDKCMMatchMakeIccLut_"},
    {29, "SDKCMMatchPixelMapIccLut"},
    {30, "SDKCMMatchPixelMapIccLut_"},
    {0, nullptr},
};
