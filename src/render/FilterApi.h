// The colour filter module's entry points that the driver calls, bound by their ordinals into
// one table of function pointers (tests put a fake module's table in its place).
#pragma once

#include <windows.h>

#include <cstdint>

using FilterHandle = void;

struct FilterApi {
    FilterHandle* (*open)(int16_t* err);
    void (*close)(FilterHandle* handle);
    int32_t (*initpage)(FilterHandle* handle, int32_t width, int32_t height, int32_t swapRedBlue,
                        int16_t* err);
    int32_t (*startpage)(FilterHandle* handle, int16_t* err);
    int32_t (*endpage)(FilterHandle* handle, int16_t* err);
    int32_t (*filterDo)(FilterHandle* handle, uint8_t* image, uint32_t regionWidth,
                        uint32_t regionHeight, uint32_t regionX, uint32_t regionY, int16_t* err);
    void (*disposPtr)(void* block);
    int32_t (*preference)(FilterHandle* handle, int16_t command, int16_t subCommand, void* data,
                          int32_t* size, int16_t* err);
};

// The colour filter module's file name; it lies beside the driver.
inline constexpr WCHAR kFilterModuleName[] = u"CFXV20P.dll";

// Looks the eight entry points up by ordinal; FALSE (and `api` untouched) when one is missing.
BOOL BindFilterApi(HMODULE module, FilterApi* api);

// The table that the page output calls; bound when the driver is loaded.
FilterApi& ActiveFilterApi();
