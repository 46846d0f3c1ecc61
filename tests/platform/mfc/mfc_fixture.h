// What the class library's tests share: the program's application object, the dialog
// templates and strings registered as the resource module's, and a fixture that makes them
// the library's resources, runs every modal loop with a scripted user and checks that a test
// leaves no window or script behind.
#pragma once

#include <afxdlgs.h>
#include <gtest/gtest.h>
#include <winplat/control/resources.h>
#include <winplat/control/user.h>

namespace mfc_test {

extern CWinApp application;

const HINSTANCE kModule = reinterpret_cast<HINSTANCE>(0x7500000);

// Templates: a dialog (kDialogId) with an edit, a check box, two buttons and OK/Cancel, and
// the wizard's pages: kNamePage (an edit and a check box), kListPage (a list box and a text).
enum : WORD {
    kDialogId = 301,
    kNamePage = 302,
    kListPage = 303,
    kEdit = 10,
    kCheck = 11,
    kFirstButton = 12,
    kSecondButton = 13,
    kList = 14,
    kText = 15,
};
// Strings: kGreeting "Hello, %s: %d" and kPadded " \t padded \r\n".
enum : UINT { kGreeting = 401, kPadded = 402, kMissing = 499 };

class MfcTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    winplat::control::ModalScene scene;
};

}  // namespace mfc_test
