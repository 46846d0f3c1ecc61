// The colour filter module CFXV20P as its callers see it: the settings record that travels inside
// the job's DEVMODE, the error codes, and the thirteen entry points, which callers import by
// ordinal. Plain records and C functions only; the handle is opaque.
#pragma once

#include <windef.h>

#include <cstddef>
#include <cstdint>

#define CFXV20P_FILE_NAME "CFXV20P.dll"

// The format tag of a FilterSettings record that the module hands out or takes in.
#define FILTER_SETTINGS_TAG 0x20000508
#define FILTER_SETTINGS_SIZE 3212
#define FILTER_PROFILE_PATH_SIZE 260

// A set of five tone curves. Only the tables reach any processing; the three value arrays are
// carried as they are.
typedef struct CurveSet {
    int16_t firstValues[5];
    int16_t secondValues[5];
    int16_t thirdValues[5];
    uint8_t curveTables[5][256];
} CurveSet;

// The module's settings record, a wire format: little-endian, 3212 bytes, one pad at 534.
// Profile paths are NUL-terminated 8-bit strings.
typedef struct FilterSettings {
    int32_t recordSize;       // FILTER_SETTINGS_SIZE in a record handed out or taken in
    int32_t recordTag;        // FILTER_SETTINGS_TAG likewise
    int32_t colorMatching;    // 1 = on, any other value off
    int16_t renderingIntent;  // 1 and 2 reach the colour world as they are, the rest as 0
    char inputProfile[FILTER_PROFILE_PATH_SIZE];
    char outputProfile[FILTER_PROFILE_PATH_SIZE];
    uint8_t reserved[2];
    int32_t colorAdjust;   // 1 = colour adjustment on
    int32_t unsharpMask;   // 1 = unsharp mask on
    int32_t gamma;         // gamma x 100, 30..300
    int32_t brightness;    // -20..20
    int32_t contrast;      // -20..20
    int32_t saturation;    // -20..20
    int32_t cyanRed;       // -20..20, byte 0 of each pixel
    int32_t magentaGreen;  // -20..20, byte 1
    int32_t yellowBlue;    // -20..20, byte 2
    int32_t amount;        // unsharp mask amount in percent, 25..325
    int32_t threshold;     // unsharp mask threshold, 0..20
    int32_t curveSet1On;
    CurveSet curveSet1;
    int16_t curveSet1Level;
    int32_t curveSet2On;
    CurveSet curveSet2;
    int16_t curveSet2Level;
} FilterSettings;

static_assert(sizeof(CurveSet) == 1310);
static_assert(offsetof(CurveSet, firstValues) == 0);
static_assert(offsetof(CurveSet, secondValues) == 10);
static_assert(offsetof(CurveSet, thirdValues) == 20);
static_assert(offsetof(CurveSet, curveTables) == 30);

static_assert(sizeof(FilterSettings) == FILTER_SETTINGS_SIZE);
static_assert(offsetof(FilterSettings, recordSize) == 0);
static_assert(offsetof(FilterSettings, recordTag) == 4);
static_assert(offsetof(FilterSettings, colorMatching) == 8);
static_assert(offsetof(FilterSettings, renderingIntent) == 12);
static_assert(offsetof(FilterSettings, inputProfile) == 14);
static_assert(offsetof(FilterSettings, outputProfile) == 274);
static_assert(offsetof(FilterSettings, reserved) == 534);
static_assert(offsetof(FilterSettings, colorAdjust) == 536);
static_assert(offsetof(FilterSettings, unsharpMask) == 540);
static_assert(offsetof(FilterSettings, gamma) == 544);
static_assert(offsetof(FilterSettings, brightness) == 548);
static_assert(offsetof(FilterSettings, contrast) == 552);
static_assert(offsetof(FilterSettings, saturation) == 556);
static_assert(offsetof(FilterSettings, cyanRed) == 560);
static_assert(offsetof(FilterSettings, magentaGreen) == 564);
static_assert(offsetof(FilterSettings, yellowBlue) == 568);
static_assert(offsetof(FilterSettings, amount) == 572);
static_assert(offsetof(FilterSettings, threshold) == 576);
static_assert(offsetof(FilterSettings, curveSet1On) == 580);
static_assert(offsetof(FilterSettings, curveSet1) == 584);
static_assert(offsetof(FilterSettings, curveSet1Level) == 1894);
static_assert(offsetof(FilterSettings, curveSet2On) == 1896);
static_assert(offsetof(FilterSettings, curveSet2) == 1900);
static_assert(offsetof(FilterSettings, curveSet2Level) == 3210);

// The 16-bit error code that the entry points write through their last argument.
typedef int16_t FilterErrorCode;
#define FILTER_OK 0
#define FILTER_ERROR_MEMORY 1000           // a block not allocated or freed; no colour world
#define FILTER_ERROR_PROFILE 1005          // a profile does not open or is not the right space
#define FILTER_ERROR_ARGUMENT 1006         // bad argument or unsupported command
#define FILTER_ERROR_RESIZE_LIBRARY 1007   // QMXV20P cannot be bound
#define FILTER_ERROR_COLOR_LIBRARY 1008    // CMXV20P cannot be bound
#define FILTER_ERROR_IMAGE_LIBRARY 1009    // IPXV20P cannot be bound
#define FILTER_ERROR_SETTINGS_RECORD 1106  // a settings record of another size or tag

// The commands of plugin_filter_preference.
#define FILTER_PREF_RESET 0
#define FILTER_PREF_SET 1
#define FILTER_PREF_GET 2
#define FILTER_PREF_DIALOG 3  // sub-command 0 adjustment dialog, 3 profile dialog
#define FILTER_PREF_MATCHING_ON 4
#define FILTER_PREF_MATCHING_OFF 5
#define FILTER_PREF_SUB_ADJUSTMENT 0
#define FILTER_PREF_SUB_PROFILE 3

// The opaque handle of one filter session.
typedef struct FilterHandle FilterHandle;
// The image processing library's 16,384-byte parameter block, passed on unchanged.
struct ImageParam;

// The exported entry points with their ordinals.
#define FILTER_ORDINAL_OPEN 1
#define FILTER_ORDINAL_CLOSE 2
#define FILTER_ORDINAL_INITPAGE 3
#define FILTER_ORDINAL_STARTPAGE 4
#define FILTER_ORDINAL_ENDPAGE 5
#define FILTER_ORDINAL_FREEPAGE 6
#define FILTER_ORDINAL_DO 7
#define FILTER_ORDINAL_DISPOSPTR 8
#define FILTER_ORDINAL_PREFERENCE 9
#define FILTER_ORDINAL_IMAGEAVRCALC 10
#define FILTER_ORDINAL_DO2 11
#define FILTER_ORDINAL_SETIMAGEPARAM 12
#define FILTER_ORDINAL_GETIMAGEPARAM 13

typedef FilterHandle*(WINAPI* PFN_plugin_filter_open)(int16_t* err);
typedef void(WINAPI* PFN_plugin_filter_close)(FilterHandle* handle);
typedef int32_t(WINAPI* PFN_plugin_filter_initpage)(FilterHandle* handle, int32_t width,
                                                    int32_t height, int32_t swapRedBlue,
                                                    int16_t* err);
typedef int32_t(WINAPI* PFN_plugin_filter_startpage)(FilterHandle* handle, int16_t* err);
typedef int32_t(WINAPI* PFN_plugin_filter_endpage)(FilterHandle* handle, int16_t* err);
typedef int32_t(WINAPI* PFN_plugin_filter_freepage)(FilterHandle* handle, int16_t* err);
typedef int32_t(WINAPI* PFN_plugin_filter_do)(FilterHandle* handle, uint8_t* image,
                                              uint32_t regionWidth, uint32_t regionHeight,
                                              uint32_t regionX, uint32_t regionY, int16_t* err);
typedef void(WINAPI* PFN_plugin_filter_disposPtr)(void* block);
typedef int32_t(WINAPI* PFN_plugin_filter_preference)(FilterHandle* handle, int16_t command,
                                                      int16_t subCommand, void* data, int32_t* size,
                                                      int16_t* err);
typedef int32_t(WINAPI* PFN_plugin_filter_ImageAvrCalc)(FilterHandle* handle, const uint8_t* planes,
                                                        int32_t width, int32_t height, uint8_t* out,
                                                        int16_t* err);
typedef int32_t(WINAPI* PFN_plugin_filter_do2)(FilterHandle* handle, const uint8_t* image,
                                               uint16_t* out, ULONG_PTR ignored1,
                                               ULONG_PTR ignored2, const ImageParam* param,
                                               int32_t rotate, int16_t* err);
typedef void(WINAPI* PFN_plugin_filter_setImageParam)(ULONG_PTR ignored, uint32_t size,
                                                      const void* source);
typedef void(WINAPI* PFN_plugin_filter_getImageParam)(ULONG_PTR ignored, void* destination);
