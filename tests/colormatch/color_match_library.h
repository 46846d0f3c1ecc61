// CMXV20P.dll as its user sees it: installed into the sandbox, loaded by path and bound by name.
#pragma once

#include <windows.h>

#include <ColorMatch.h>

#include <string>

namespace colormatch::testing {

class ColorMatchLibrary {
  public:
    // Installs the built module into the sandbox's driver directory and loads it.
    ColorMatchLibrary();
    ~ColorMatchLibrary();
    ColorMatchLibrary(const ColorMatchLibrary&) = delete;
    ColorMatchLibrary& operator=(const ColorMatchLibrary&) = delete;

    // Really unloads the module and loads it afresh.
    void Reload();
    HMODULE Module() const { return module_; }

    SDKCMOpenProfileProc OpenProfile;
    SDKCMCloseProfileProc CloseProfile;
    SDKCMCreatLUTProc CreatLUT;
    SDKCMCreateColorWorldProc CreateColorWorld;
    SDKCMDisposeColorWorldProc DisposeColorWorld;
    SDKCMMatchPixelMapProc MatchPixelMap;
    SDKCMMatchPlaneMapProc MatchPlaneMap;
    SDKCMGetNumsOfPixCompProc GetNumsOfInPixComp;
    SDKCMGetNumsOfPixCompProc GetNumsOfOutPixComp;
    SDKCMGetPartialProfileElementProc GetPartialProfileElement;
    SDKCMGetProfileHeaderProc GetProfileHeader;
    SDKCMConvertColorWorldToIPBProc ConvertColorWorldToIPB;
    SDKCMGetTagTableInfoProc GetTagTableInfo;
    SDKCMMatchMakeIccLutProc MatchMakeIccLut;
    SDKCMMatchPixelMapIccLutProc MatchPixelMapIccLut;

  private:
    void Load();
    template <typename Proc>
    void Bind(Proc& proc, const char* name);

    std::u16string path_;
    HMODULE module_ = nullptr;
};

}  // namespace colormatch::testing
