// The interface of the colour matching library CMXV20P.dll: ICC profiles opened from Windows
// paths, one process-wide colour world built from a source and a destination profile, and 8-bit
// pixel maps, plane maps or a full lookup table converted through it.
//
// Callers load the library by name and bind its entry points with GetProcAddress; the pointer
// types below match the exports. Every exported function also exists under its name followed by
// "_", with the same arguments and result.
//
// The library keeps module-wide state (the colour world and the match status) and must not be
// entered by two threads at once.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <windef.h>

// An opened ICC profile. Calls take the handle's address.
typedef struct SDKCMProfile* ProfileHandle;

// The colour world; always (ColorWorldHandle)1 and never read back. Callers keep it and treat
// null as the absence of a colour world.
typedef void* ColorWorldHandle;

// Results of the library's calls.
enum SDKCMStatus {
    SDKCM_SUCCESS = 0,
    // The profile cannot be opened, the source profile cannot be turned into a transform, or a
    // lookup table was asked for a channel count other than 3.
    SDKCM_SOURCE_FAILED = -1,
    // The destination profile cannot be turned into a transform.
    SDKCM_DESTINATION_FAILED = -2,
    // The colour world cannot be started, or there is no colour world.
    SDKCM_WORLD_FAILED = -3,
    // A plane map's source component count differs from the source profile's sample count.
    SDKCM_SOURCE_COMPONENTS = -4,
    // A plane map's destination component count differs from the destination profile's.
    SDKCM_DESTINATION_COMPONENTS = -5,
};

// Pixels packed back to back over all rows. components: 4 means four bytes per pixel, any other
// value three. rowBytes is not read. The destination must hold width x height pixels of its
// own size; converting in place needs a destination pixel no wider than the source pixel.
typedef struct PixelMap {
    int32_t width;
    int32_t height;
    int32_t components;
    int32_t rowBytes;
    uint8_t* data;
} PixelMap;

// Plane k holds sample k of every pixel, width x height bytes. components: 4 means four planes,
// any other value three (planes 0 to 2).
typedef struct PlaneMap {
    int32_t width;
    int32_t height;
    int32_t components;
    uint32_t reserved;
    uint8_t* planes[4];
} PlaneMap;

// The 128-byte ICC profile header as read from the file, numeric fields in host byte order,
// byte arrays as they are in the file.
typedef struct ProfileHeader {
    uint32_t size;
    uint32_t cmmId;
    uint32_t version;
    uint32_t deviceClass;
    uint32_t colorSpace;  // 0x52474220 'RGB ', 0x434D594B 'CMYK', ...
    uint32_t pcs;
    uint16_t date[6];  // year, month, day, hours, minutes, seconds
    uint32_t magic;    // 0x61637370 'acsp'
    uint32_t platform;
    uint32_t flags;
    uint32_t manufacturer;
    uint32_t model;
    uint64_t attributes;
    uint32_t renderingIntent;
    int32_t illuminant[3];  // X, Y, Z as s15.16
    uint32_t creator;
    uint8_t profileId[16];
    uint8_t reserved[28];
} ProfileHeader;

#ifdef __cplusplus
static_assert(sizeof(PixelMap) == 24 && sizeof(PlaneMap) == 48 && sizeof(ProfileHeader) == 128);
static_assert(offsetof(ProfileHeader, colorSpace) == 16 && offsetof(ProfileHeader, magic) == 36);
static_assert(offsetof(ProfileHeader, attributes) == 56 && offsetof(ProfileHeader, creator) == 80);
static_assert(offsetof(ProfileHeader, profileId) == 84 && offsetof(ProfileHeader, reserved) == 100);
#endif

// A lookup table of 256 x 256 x 256 entries of 3 bytes; the entry of the samples (c0, c1, c2)
// starts at byte (c0 + 256 c1 + 65536 c2) x 3.
#define SDKCM_MATCH_LUT_BYTES (256u * 256u * 256u * 3u)

// Opens an ICC profile file (a Windows path): 0 with *profile set, or -1 with *profile untouched.
WINPLAT_EXPORT int32_t SDKCMOpenProfile(const char* path, ProfileHandle* profile);
// Releases a profile that no colour world holds; the colour world's two profiles stay with it.
WINPLAT_EXPORT void SDKCMCloseProfile(ProfileHandle* profile);
// Does nothing.
WINPLAT_EXPORT void SDKCMCreatLUT(uint16_t a, uint16_t b, uint16_t c, uint16_t d, uint16_t e,
                                  intptr_t f);
// Builds the process-wide colour world from the two profiles (perceptual, whatever the intent;
// the reserved pointer and the curve table are not read) and always returns (ColorWorldHandle)1.
// A failure shows only as the match status of the following match calls, and stays until the
// library is unloaded.
WINPLAT_EXPORT ColorWorldHandle SDKCMCreateColorWorld(int32_t intent, ProfileHandle* source,
                                                      void* reserved, ProfileHandle* destination,
                                                      const uint8_t* curveTable);
// Destroys the colour world and the two profiles that it holds; the match status stays.
WINPLAT_EXPORT void SDKCMDisposeColorWorld(ColorWorldHandle world);
// Converts every pixel of the source map into the destination map (which may be the same map):
// the match status when it is not 0, -3 without a colour world, else 0.
WINPLAT_EXPORT int32_t SDKCMMatchPixelMap(ColorWorldHandle world, const PixelMap* source,
                                          PixelMap* destination);
// The same for plane maps; -4 or -5 when a component count differs from its profile's.
WINPLAT_EXPORT int32_t SDKCMMatchPlaneMap(ColorWorldHandle world, const PlaneMap* source,
                                          PlaneMap* destination);
// The sample count of the source (destination) profile's colour space, 0 without a colour world.
WINPLAT_EXPORT int32_t SDKCMGetNumsOfInPixComp(ColorWorldHandle world);
WINPLAT_EXPORT int32_t SDKCMGetNumsOfOutPixComp(ColorWorldHandle world);
// Returns null.
WINPLAT_EXPORT void* SDKCMGetPartialProfileElement(void* profile, int32_t a, int32_t b, void* c,
                                                   void* d);
// Copies the profile's header into *header.
WINPLAT_EXPORT void SDKCMGetProfileHeader(const ProfileHandle* profile, ProfileHeader* header);
// Returns null.
WINPLAT_EXPORT void* SDKCMConvertColorWorldToIPB(void* a, void* b);
// Does nothing.
WINPLAT_EXPORT void SDKCMGetTagTableInfo(void* a, void* b, void* c);
// Fills a whole lookup table (SDKCM_MATCH_LUT_BYTES) through the colour world: the match status
// when it is not 0, -1 when channels is not 3, -3 without a colour world, else 0.
WINPLAT_EXPORT int32_t SDKCMMatchMakeIccLut(int32_t channels, uint8_t* table);
// Replaces every 3-byte pixel by its lookup-table entry (3 bytes per pixel on both sides):
// the match status when it is not 0, else 0. Needs no colour world.
WINPLAT_EXPORT int32_t SDKCMMatchPixelMapIccLut(const PixelMap* source, PixelMap* destination,
                                                const uint8_t* table);

// The entry points as the binder sees them.
typedef int32_t (*SDKCMOpenProfileProc)(const char*, ProfileHandle*);
typedef void (*SDKCMCloseProfileProc)(ProfileHandle*);
typedef void (*SDKCMCreatLUTProc)(uint16_t, uint16_t, uint16_t, uint16_t, uint16_t, intptr_t);
typedef ColorWorldHandle (*SDKCMCreateColorWorldProc)(int32_t, ProfileHandle*, void*,
                                                      ProfileHandle*, const uint8_t*);
typedef void (*SDKCMDisposeColorWorldProc)(ColorWorldHandle);
typedef int32_t (*SDKCMMatchPixelMapProc)(ColorWorldHandle, const PixelMap*, PixelMap*);
typedef int32_t (*SDKCMMatchPlaneMapProc)(ColorWorldHandle, const PlaneMap*, PlaneMap*);
typedef int32_t (*SDKCMGetNumsOfPixCompProc)(ColorWorldHandle);
typedef void* (*SDKCMGetPartialProfileElementProc)(void*, int32_t, int32_t, void*, void*);
typedef void (*SDKCMGetProfileHeaderProc)(const ProfileHandle*, ProfileHeader*);
typedef void* (*SDKCMConvertColorWorldToIPBProc)(void*, void*);
typedef void (*SDKCMGetTagTableInfoProc)(void*, void*, void*);
typedef int32_t (*SDKCMMatchMakeIccLutProc)(int32_t, uint8_t*);
typedef int32_t (*SDKCMMatchPixelMapIccLutProc)(const PixelMap*, PixelMap*, const uint8_t*);
