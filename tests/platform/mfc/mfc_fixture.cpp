/*
 * Defines the tests' single application object and the resource tables that the fixture registers
 * under kModule: three dialog templates built from two item arrays, and a string table. SetUp
 * registers the tables and makes kModule the library's resource handle. TearDown checks that no
 * window or script failure remains, then undoes both steps in reverse order.
 */
#include "mfc_fixture.h"

#include <winplat/control/windows.h>

namespace mfc_test {

// A global, so it exists before any test runs; AfxGetApp returns it.
CWinApp application(u"mfc tests");

namespace {

const WINPLAT_DIALOG_ITEM kDialogItems[] = {
    {u"Edit", u"", kEdit, WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, 0, 7, 7, 100, 12},
    {u"Button", u"Check", kCheck, WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 0, 7, 25, 60, 12},
    {u"Button", u"First", kFirstButton, WS_VISIBLE | WS_TABSTOP, 0, 7, 45, 50, 14},
    {u"Button", u"Second", kSecondButton, WS_VISIBLE | WS_TABSTOP, 0, 60, 45, 50, 14},
    {u"Button", u"OK", IDOK, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 7, 70, 50, 14},
    {u"Button", u"Cancel", IDCANCEL, WS_VISIBLE | WS_TABSTOP, 0, 60, 70, 50, 14},
};
const WINPLAT_DIALOG_ITEM kListItems[] = {
    {u"ListBox", u"", kList, WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY, 0, 7, 7, 120, 60},
    {u"Static", u"", kText, WS_VISIBLE, 0, 7, 75, 120, 12},
};
// The count of 6 uses all of kDialogItems.
const WINPLAT_DIALOG kDialog{WS_POPUP | WS_CAPTION, 0, 0, 0, 200, 100, u"Dialog", kDialogItems, 6};
// The count of 2 takes only the first two items of the same array: the edit and the check box.
const WINPLAT_DIALOG kName{WS_CHILD | DS_CONTROL, 0, 0, 0, 200, 100, u"Name", kDialogItems, 2};
const WINPLAT_DIALOG kListed{WS_CHILD | DS_CONTROL, 0, 0, 0, 200, 100, u"List", kListItems, 2};
const WINPLAT_RESOURCE kResources[] = {
    {RT_DIALOG, MAKEINTRESOURCEW(kDialogId), &kDialog, sizeof kDialog},
    {RT_DIALOG, MAKEINTRESOURCEW(kNamePage), &kName, sizeof kName},
    {RT_DIALOG, MAKEINTRESOURCEW(kListPage), &kListed, sizeof kListed},
    {nullptr, nullptr, nullptr, 0}};
const WINPLAT_STRING kStrings[] = {
    {kGreeting, u"Hello, %s: %d"}, {kPadded, u" \t padded \r\n"}, {0, nullptr}};

}  // namespace

void MfcTest::SetUp() {
    winplat::control::RegisterResources(kModule, kResources, kStrings);
    AfxSetResourceHandle(kModule);
}

void MfcTest::TearDown() {
    EXPECT_TRUE(winplat::control::LiveWindows().empty());
    EXPECT_TRUE(scene.Failures().empty());
    AfxSetResourceHandle(nullptr);
    // Registering null tables removes this module's resources.
    winplat::control::RegisterResources(kModule, nullptr, nullptr);
}

}  // namespace mfc_test
