// Inside the driver's sheets: the option tables and their error box, and the Version
// information page's status texts as the status values stand.
#include <winplat/control/messages.h>
#include <winplat/control/resources.h>
#include <winplat/control/windows.h>

#include <memory>
#include <string>

#include "sheets/OptionTables.h"
#include "sheets/SheetPages.h"
#include "status/StatusValues.h"
#include "resources/PageTemplates.h"
#include "ui_driver.h"

namespace ui_test {
namespace {

using namespace winplat::control;

// Allocates the option tables with 2 as the count, which the tests below show gives the item table
// two entries and the text table none. The destructor destroys the table heap itself.
struct Tables {
    Tables() { EXPECT_TRUE(ui::AllocateOptionTables(*state, 2)); }
    ~Tables() { HeapDestroy(state->tableHeap); }
    std::unique_ptr<ui::SheetState> state = std::make_unique<ui::SheetState>();
};

// The smallest item the tables take: its size and its DMPubID, the key that FindOptionItem looks
// it up by.
OPTITEM Item(BYTE id) {
    OPTITEM item{};
    item.cbSize = sizeof item;
    item.DMPubID = id;
    return item;
}

// Two items fill the item table. The third fails, sets error 1 and still counts as an attempt, so
// the error text reports 3 attempts against 2 used.
TEST(OptionTables, AFullTableStopsEveryLaterAddition) {
    Tables t;
    ui::SheetState& state = *t.state;
    OPTITEM* first = ui::AddOptionItem(state, Item(100));
    ASSERT_NE(first, nullptr);
    EXPECT_NE(ui::AddOptionItem(state, Item(101)), nullptr);
    EXPECT_EQ(ui::FindOptionItem(state, 100), first);
    EXPECT_EQ(ui::FindOptionItem(state, 102), nullptr);
    EXPECT_EQ(ui::AddOptionItem(state, Item(102)), nullptr);
    EXPECT_EQ(state.tableError, 1);
    // After the error nothing is added, not even a text, and resource ids still pass.
    EXPECT_EQ(ui::AddOptionText(state, u"late"), nullptr);
    EXPECT_EQ(ui::AddOptionText(state, MAKEINTRESOURCEW(64734)), MAKEINTRESOURCEW(64734));
    EXPECT_EQ(state.tables[ui::kItemTable].used, 2);
    EXPECT_EQ(state.tables[ui::kItemTable].attempts, 3);
    EXPECT_EQ(ui::TableErrorText(state), u"ItemTable OverFlow!!\n( 3 )");
}

TEST(OptionTables, TextsThatAreNotResourceIdsNeedAnEntry) {
    Tables t;
    // A null text is treated as one that needs an entry. With no text entries, it sets error 4,
    // the text table's, after one attempt.
    EXPECT_EQ(ui::AddOptionText(*t.state, nullptr), nullptr);  // no text entries here
    EXPECT_EQ(t.state->tableError, 4);
    EXPECT_EQ(ui::TableErrorText(*t.state), u"TextTable OverFlow!!\n( 1 )");
}

TEST(OptionTables, TheHeaderItemOfAPage) {
    Tables t;
    // The header item for page 1 gets DMPubID 101, that is 100 plus the page index, matching the
    // ids the sheets test finds on its common page records.
    ui::AddPageHeaderItem(*t.state, 1);
    ASSERT_EQ(t.state->tableError, 0);
    const OPTITEM* item = ui::FindOptionItem(*t.state, 101);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->Level, 1);
    EXPECT_EQ(item->Flags, static_cast<DWORD>(OPTIF_CALLBACK));
    EXPECT_EQ(item->pName, MAKEINTRESOURCEW(64734));
    EXPECT_EQ(item->Sel, 64000);
    EXPECT_EQ(item->pOptType, nullptr);
}

// Error codes 2 to 7 each select a table by position, and table i is seeded with 11 + i attempts,
// so error 2 reports table 1's 12. Codes 8 and 9 have fixed texts without a count, and any other
// code reports itself, as 42 does. Every code shows a beep before an ownerless foreground error
// box.
TEST(OptionTables, TheErrorBoxNamesTheTableAndItsAttempts) {
    struct Case {
        LONG error;
        std::u16string text;
    } cases[] = {{2, u"TypeTable OverFlow!!\n( 12 )"},
                 {3, u"ParamTable OverFlow!!\n( 13 )"},
                 {5, u"HTSetupTable OverFlow!!\n( 15 )"},
                 {6, u"ExtCheckBoxTable OverFlow!!\n( 16 )"},
                 {7, u"ExtPushButtonTable OverFlow!!\n( 17 )"},
                 {8, u"NotEqual AddParam!!\n"},
                 {9, u"Invalid Parameter!!\n"},
                 {42, u"Internal Error!!\n( 42 )"}};
    Tables t;
    for (int i = 0; i < ui::kOptionTableCount; ++i) t.state->tables[i].attempts = 10 + i + 1;
    MessageScene scene;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        t.state->tableError = c.error;
        ui::ShowTableError(*t.state);
        // Drains what this call showed, so each case sees only its own two messages.
        const std::vector<ShownMessage> shown = TakeShownMessages();
        ASSERT_EQ(shown.size(), 2u);
        EXPECT_EQ(shown[0].road, MessageRoad::kBeep);
        EXPECT_EQ(shown[0].style, static_cast<UINT>(MB_OK));
        EXPECT_EQ(shown[1].road, MessageRoad::kMessageBox);
        EXPECT_EQ(shown[1].owner, nullptr);
        EXPECT_EQ(shown[1].caption, u"TreeViewMakeError");
        EXPECT_EQ(shown[1].style, static_cast<UINT>(MB_SETFOREGROUND | MB_ICONERROR));
        EXPECT_EQ(shown[1].text, c.text);
    }
}

// The page made from its template under an instance of the test's, for a state of this
// printer, with the status values a worker would have left.
TEST_F(UiDriver, TheVersionPageShowsTheStatusValuesAsTheyStand) {
    // A made-up instance handle that the resource scene answers for, so CreateDialogParamW finds
    // the page's dialog template under it.
    const HINSTANCE instance = reinterpret_cast<HINSTANCE>(0x7600000);
    const WINPLAT_RESOURCE table[] = {{RT_DIALOG, MAKEINTRESOURCEW(ui::kVersionPageTemplate),
                                       &ui::kVersionPageDialog, sizeof ui::kVersionPageDialog},
                                      {nullptr, nullptr, nullptr, 0}};
    ResourceScene resources(instance, table, nullptr);
    DOCUMENTPROPERTYHEADER header{sizeof header, 0,       Printer(), const_cast<LPWSTR>(kPrinter),
                                  nullptr,       nullptr, 0,         0};
    // Builds a sheet state for the header with no input record. The page finds this state through
    // the page record's lParam passed at WM_INITDIALOG.
    ui::SheetState* state = ui::CreateSheetState(&header, nullptr);
    ASSERT_NE(state, nullptr);
    PROPSHEETPAGEW record{};
    record.dwSize = sizeof record;
    record.lParam = reinterpret_cast<LPARAM>(state);
    HWND parent = CreateWindowExW(0, u"Static", u"", WS_POPUP, 0, 0, 400, 400, nullptr, nullptr,
                                  nullptr, nullptr);
    HWND page = CreateDialogParamW(instance, MAKEINTRESOURCEW(ui::kVersionPageTemplate), parent,
                                   ui::VersionPageProc, reinterpret_cast<LPARAM>(&record));
    ASSERT_NE(page, nullptr);
    auto texts = [&] {
        WCHAR firmware[128] = {}, error[128] = {};
        GetDlgItemTextW(page, 1076, firmware, 128);
        GetDlgItemTextW(page, 1085, error, 128);
        return std::u16string(firmware) + u"|" + error;
    };
    ui::StatusValues& values = ui::GetStatusValues();
    values.firmwareMain.Set(0x0203);
    values.firmwareTable.Set(0x0110);
    values.errorCode[0] = 0x12;
    values.errorCode[1] = 0x34;
    // A WM_COMMAND makes the page refresh both texts from the current status values.
    SendMessageW(page, WM_COMMAND, 0, 0);
    EXPECT_EQ(texts(), u"Firmware Version:v03.02 / Table Version:v10.01|ErrorCode:E 12 34");
    // Without the table word the firmware text empties, and with the first error byte at 0 the
    // error text empties too. PSN_SETACTIVE refreshes both texts and answers FALSE.
    values.firmwareTable.Set(std::nullopt);
    values.errorCode[0] = 0;
    NMHDR notice{page, 0, PSN_SETACTIVE};
    EXPECT_EQ(SendMessageW(page, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&notice)), FALSE);
    EXPECT_EQ(texts(), u"|");
    // The status values are global, so they are left cleared for the tests that follow.
    values.firmwareMain.Set(std::nullopt);
    values.errorCode[1] = 0;

    // Leaving the page rebuilds the record's public part for the printer.
    state->working->dmPublic.dmDeviceName[0] = 0;
    notice.code = PSN_KILLACTIVE;
    SendMessageW(page, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&notice));
    EXPECT_EQ(std::u16string(state->working->dmPublic.dmDeviceName), kPrinter);
    DestroyWindow(page);
    DestroyWindow(parent);
    ui::DestroySheetState(state);
}

// With no page record (lParam 0), the page still answers. Help and context-menu messages and
// PSN_APPLY get TRUE, the rest get FALSE, and no window is left behind.
TEST_F(UiDriver, TheVersionPageWithoutItsPageRecordAnswersAsItMust) {
    struct Case {
        UINT message;
        LPARAM lParam;
        INT_PTR answer;
    } cases[] = {{WM_INITDIALOG, 0, FALSE},
                 {WM_COMMAND, 0, FALSE},
                 {WM_HELP, 0, TRUE},
                 {WM_CONTEXTMENU, 0, TRUE},
                 {WM_TIMER, 0, FALSE}};
    HWND window = CreateWindowExW(0, u"Static", u"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                  nullptr, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(ui::VersionPageProc(window, c.message, 0, c.lParam), c.answer);
    }
    NMHDR notice{window, 0, PSN_APPLY};
    EXPECT_EQ(ui::VersionPageProc(window, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&notice)), TRUE);
    DestroyWindow(window);
    EXPECT_TRUE(LiveWindows().empty());
}

}  // namespace
}  // namespace ui_test
