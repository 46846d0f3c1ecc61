// The three libraries that the module loads by file name from its own directory and binds by
// entry-point name at every open: the resize library QMXV20P, the colour matching library
// CMXV20P and the image processing library IPXV20P. A binding is all or nothing.
#pragma once

#include <windows.h>

#include <ColorMatch.h>
#include <ImageParam.h>

namespace filter {

// The resize library's entry points (0 = success). Only the colour adjustment dialog's preview
// calls them.
using InitializeProc = int32_t (*)(void);
using GetImageProc = int32_t (*)(uint8_t* buffer);
using GetImageSizeProc = int32_t (*)(int32_t* width, int32_t* height);
using SetResizeTypeProc = int32_t (*)(int32_t type);
using SetImageSizeProc = int32_t (*)(int32_t sourceWidth, int32_t sourceHeight, int32_t target,
                                     int32_t flag);
using ResizeExecuteProc = int32_t (*)(uint8_t* image, int32_t bytesPerPixel);
using DeleteBufferProc = int32_t (*)(void);
using FinishProc = int32_t (*)(void);

struct ResizeBinding {
    HMODULE module;
    int32_t bound;
    InitializeProc Initialize;
    GetImageProc GetImage;
    GetImageSizeProc GetImageSize;
    SetResizeTypeProc SetResizeType;
    SetImageSizeProc SetImageSize;
    ResizeExecuteProc ResizeExecute;
    DeleteBufferProc DeleteInputBuffer;
    DeleteBufferProc DeleteOutputBuffer;
    FinishProc Finish;
};

struct ColorMatchBinding {
    HMODULE module;
    int32_t bound;
    SDKCMCreatLUTProc SDKCMCreatLUT;
    SDKCMCreateColorWorldProc SDKCMCreateColorWorld;
    SDKCMMatchPixelMapProc SDKCMMatchPixelMap;
    SDKCMMatchPlaneMapProc SDKCMMatchPlaneMap;
    SDKCMConvertColorWorldToIPBProc SDKCMConvertColorWorldToIPB;
    SDKCMOpenProfileProc SDKCMOpenProfile;
    SDKCMCloseProfileProc SDKCMCloseProfile;
    SDKCMDisposeColorWorldProc SDKCMDisposeColorWorld;
    SDKCMGetNumsOfPixCompProc SDKCMGetNumsOfInPixComp;
    SDKCMGetNumsOfPixCompProc SDKCMGetNumsOfOutPixComp;
    SDKCMGetPartialProfileElementProc SDKCMGetPartialProfileElement;
    SDKCMGetProfileHeaderProc SDKCMGetProfileHeader;
};

struct ImageProcessingBinding {
    HMODULE module;
    int32_t bound;
    ImageProcessingProc ImageProcessing;
    ImageAvrCalcProc ImageAvrCalc;
};

// 1 when the library is bound (at once when it already was), 0 when it cannot be loaded or
// lacks one of its entry points; then nothing of it stays loaded.
int32_t BindResizeLibrary(ResizeBinding& binding);
int32_t BindColorMatchLibrary(ColorMatchBinding& binding);
int32_t BindImageProcessingLibrary(ImageProcessingBinding& binding);

// Unbinds and frees the library; an unbound binding is left as it is.
void ReleaseResizeLibrary(ResizeBinding& binding);
void ReleaseColorMatchLibrary(ColorMatchBinding& binding);
void ReleaseImageProcessingLibrary(ImageProcessingBinding& binding);

}  // namespace filter
