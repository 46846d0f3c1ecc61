// The three libraries that the module loads by file name from its own directory and binds by
// entry-point name at every open: the resize library QMXV20P, the colour matching library
// CMXV20P and the image processing library IPXV20P. A binding is all or nothing.
#pragma once

#include <windows.h>

#include <ColorMatch.h>
#include <ImageParam.h>

#include "ResizeEntryPoints.h"

namespace filter {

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
