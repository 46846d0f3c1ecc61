/*
 * Checks that InitCommonControlsEx rejects a record with a wrong dwSize or none. It also checks
 * that every initialisation call is counted and only accepted records add classes.
 */
#include <commctrl.h>
#include <gtest/gtest.h>
#include <windows.h>
#include <winplat/control/activation.h>

namespace {

TEST(CommonControlsInitialisation, InitialisationChecksItsRecordAndNotesTheClasses) {
    int before = winplat::control::CommonControlInitialisations();
    INITCOMMONCONTROLSEX bad{4, ICC_BAR_CLASSES};
    EXPECT_FALSE(InitCommonControlsEx(&bad));
    EXPECT_FALSE(InitCommonControlsEx(nullptr));
    INITCOMMONCONTROLSEX good{sizeof good, ICC_STANDARD_CLASSES | ICC_PROGRESS_CLASS};
    EXPECT_TRUE(InitCommonControlsEx(&good));
    InitCommonControls();
    // All four calls count, the two rejected ones included.
    EXPECT_EQ(winplat::control::CommonControlInitialisations(), before + 4);
    EXPECT_EQ(winplat::control::CommonControlClasses() & (ICC_STANDARD_CLASSES | ICC_BAR_CLASSES),
              static_cast<DWORD>(ICC_STANDARD_CLASSES));
}

}  // namespace
