// The setup support library stand-in loaded from C:\Setup of a fresh sandbox, with its entry
// points by ordinal and its last error.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>
#include <winplat/control/sandbox.h>

#include <SupportEntryPoints.h>

namespace setup_test {

class SupportStandIn : public ::testing::Test {
  protected:
    void SetUp() override { Load(); }
    void TearDown() override { FreeLibrary(module_); }

    void Load() {
        module_ = LoadLibraryW(
            winplat::control::InstallModule(XV20P_MODULE_DIR "/KVPSSUPW64.dll", u"C:\\Setup")
                .c_str());
        ASSERT_NE(module_, nullptr);
    }
    template <typename Proc>
    Proc Entry(int ordinal) {
        return reinterpret_cast<Proc>(GetProcAddress(module_, MAKEINTRESOURCEA(ordinal)));
    }
    int32_t LastError() {
        int32_t status = -2;
        Entry<SupGetLastErrorProc>(2)(&status);
        return status;
    }

    winplat::control::Sandbox sandbox_;
    HMODULE module_ = nullptr;
};

}  // namespace setup_test
