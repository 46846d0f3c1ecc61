/*
 * Checks list boxes and combo boxes made as children of a ParentWindow whose procedure Parent
 * records each WM_COMMAND and answers WM_MEASUREITEM with measuredHeight. The fixture points told
 * at its own log for the length of a test, so notifications sent to the parent land in log. The
 * tests cover prefix and exact search, item data, choices made through Choose against changes made
 * by program messages, and sorting. They also cover owner-drawn lists that keep numbers instead of
 * strings, and the conversion of item texts for eight-bit senders.
 */
#include <gtest/gtest.h>
#include <windows.h>
#include <winplat/control/scripted_user.h>

#include <string>
#include <vector>

#include "parent_window.h"

namespace {

// Null outside a test, so a WM_COMMAND sent then is not recorded.
std::vector<std::pair<WORD, WORD>>* told = nullptr;  // (id, code) of WM_COMMAND
// Set by a test before it makes an owner-drawn list; the list already reports this height right
// after Make.
UINT measuredHeight = 0;

LRESULT CALLBACK Parent(HWND w, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_COMMAND && told) told->emplace_back(LOWORD(wParam), HIWORD(wParam));
    if (msg == WM_MEASUREITEM) {
        auto* m = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
        // Only list boxes are expected to ask this parent for item heights.
        EXPECT_EQ(m->CtlType, static_cast<UINT>(ODT_LISTBOX));
        m->itemHeight = measuredHeight;
        return TRUE;
    }
    return DefWindowProcW(w, msg, wParam, lParam);
}

class Lists : public ::testing::Test {
  protected:
    void SetUp() override { told = &log; }
    void TearDown() override { told = nullptr; }
    HWND Make(LPCWSTR cls, int id, DWORD style) { return window.Make(cls, id, style); }
    static LPARAM Text(const char16_t* s) { return reinterpret_cast<LPARAM>(s); }
    std::vector<std::pair<WORD, WORD>> log;
    // Declared after log and before parent, so parent is read from a window already made.
    user_test::ParentWindow window{Parent};
    HWND parent = window.Handle();
};

TEST_F(Lists, ListBoxFindsByPrefixWithoutRegardToCase) {
    HWND list = Make(u"ListBox", 7, LBS_NOTIFY);
    for (const char16_t* s : {u"Brelk XV20P", u"brelk XV10", u"Other", u"BRELK"})
        SendMessageW(list, LB_ADDSTRING, 0, Text(s));
    // Index 9 is past the four items, so the insertion fails with LB_ERR and adds nothing.
    EXPECT_EQ(SendMessageW(list, LB_INSERTSTRING, 9, Text(u"late")), LB_ERR);
    // A search starts after the index given and wraps round; -1 searches from the top. Tracing
    // start 3 for "brelk": item 3 is skipped, so the search wraps to item 0, whose text starts
    // with it regardless of case. Start 99 likewise wraps to find "Other" at 2. The exact search
    // matches only the whole text of item 3, and "xv" matches nothing because it is not at the
    // start of any item.
    struct Case {
        UINT msg;
        INT start;
        const char16_t* text;
        LRESULT found;
    } cases[] = {
        {LB_FINDSTRING, -1, u"BRELK x", 0},    {LB_FINDSTRING, 0, u"brelk", 1},
        {LB_FINDSTRING, 3, u"brelk", 0},  // goes round from the start given
        {LB_FINDSTRINGEXACT, -1, u"brelk", 3}, {LB_FINDSTRING, -1, u"xv", LB_ERR},
        {LB_FINDSTRING, 99, u"oth", 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SendMessageW(list, c.msg, static_cast<WPARAM>(c.start), Text(c.text)), c.found)
            << static_cast<int>(c.start);
    // Item data is kept per item and read back unchanged.
    SendMessageW(list, LB_SETITEMDATA, 2, 0xABCDEF);
    EXPECT_EQ(SendMessageW(list, LB_GETITEMDATA, 2, 0), 0xABCDEF);
    WCHAR text[32];
    // The count returned is in characters, without the ending null.
    EXPECT_EQ(SendMessageW(list, LB_GETTEXT, 1, reinterpret_cast<LPARAM>(text)), 10);
    EXPECT_EQ(std::u16string(text), u"brelk XV10");

    HWND dialog = parent;
    // Choose acts as a user would: it selects, gives the list the focus and tells the parent with
    // LBN_SELCHANGE.
    winplat::control::Choose(dialog, 7, 2);
    EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), 2);
    EXPECT_EQ(GetFocus(), list);
    SendMessageW(list, LB_SETCURSEL, 3, 0);  // the program's choice is not told
    // The arrow key moves the selection from 3 to 2 and, being a user's action, is reported; with
    // the unreported LB_SETCURSEL, the log holds exactly two LBN_SELCHANGE.
    SendMessageW(list, WM_KEYDOWN, VK_UP, 0);
    EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), 2);
    EXPECT_EQ(log, (std::vector<std::pair<WORD, WORD>>{{7, LBN_SELCHANGE}, {7, LBN_SELCHANGE}}));
    SendMessageW(list, LB_DELETESTRING, 0, 0);
    EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), 1);  // the selection follows its item
    // -1 clears the selection, which LB_SETCURSEL reports as LB_ERR.
    EXPECT_EQ(SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(-1), 0), LB_ERR);
}

TEST_F(Lists, OwnerDrawnListsWithoutStringsKeepNumbers) {
    // Set before Make, since the first check of the height comes right after creation.
    measuredHeight = 40;
    HWND list = Make(u"ListBox", 8, LBS_OWNERDRAWFIXED | LBS_NOTIFY);
    EXPECT_EQ(SendMessageW(list, LB_GETITEMHEIGHT, 0, 0), 40);
    for (LPARAM data : {LPARAM{101}, LPARAM{202}, LPARAM{303}})
        SendMessageW(list, LB_ADDSTRING, 0, data);
    EXPECT_EQ(SendMessageW(list, LB_GETITEMDATA, 1, 0), 202);
    // Without strings, the search compares the lParam with the item data, so 303 finds item 2.
    EXPECT_EQ(SendMessageW(list, LB_FINDSTRING, static_cast<WPARAM>(-1), 303), 2);
    winplat::control::Choose(parent, 8, 2);  // 2 * 40 pixels down
    EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), 2);
}

TEST_F(Lists, DropDownListsTellOnlyAUsersChoice) {
    HWND combo = Make(u"ComboBox", 9, CBS_DROPDOWNLIST);
    SendMessageW(combo, CB_ADDSTRING, 0, Text(u"Standard"));
    SendMessageW(combo, CB_ADDSTRING, 0, Text(u"Fine"));
    // An insertion at 0 moves the two added items down, so "Standard" is at 1 and "Fine" at 2.
    EXPECT_EQ(SendMessageW(combo, CB_INSERTSTRING, 0, Text(u"Draft")), 0);
    // A new combo box has no selection.
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), CB_ERR);
    EXPECT_EQ(SendMessageW(combo, CB_SETCURSEL, 1, 0), 1);
    WCHAR shown[16];
    GetWindowTextW(combo, shown, 16);
    EXPECT_EQ(std::u16string(shown), u"Standard");
    // A selection made by the program is not reported to the parent.
    EXPECT_TRUE(log.empty());
    winplat::control::Choose(parent, 9, 2);
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 2);
    EXPECT_EQ(log, (std::vector<std::pair<WORD, WORD>>{{9, CBN_SELCHANGE}}));
    // The exact match ignores case.
    EXPECT_EQ(SendMessageW(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), Text(u"fine")), 2);
    SendMessageW(combo, CB_RESETCONTENT, 0, 0);
    EXPECT_EQ(SendMessageW(combo, CB_GETCOUNT, 0, 0), 0);
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), CB_ERR);
    // Resetting also empties the shown text.
    EXPECT_EQ(GetWindowTextLengthW(combo), 0);
}

// The texts of a list, in order, read back with the wide messages.
std::vector<std::u16string> Texts(HWND control, UINT getText, UINT count) {
    std::vector<std::u16string> texts;
    // The count is asked once, before reading; each text must fit in 63 characters.
    for (LRESULT i = 0, n = SendMessageW(control, count, 0, 0); i < n; ++i) {
        WCHAR text[64] = {};
        SendMessageW(control, getText, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
        texts.emplace_back(text);
    }
    return texts;
}

TEST_F(Lists, SortedListsAddInOrderWithoutRegardToCaseButInsertWhereTold) {
    struct Kind {
        const char16_t* cls;
        DWORD style;
        UINT add, insert, getText, count;
    } kinds[] = {
        {u"ListBox", LBS_SORT, LB_ADDSTRING, LB_INSERTSTRING, LB_GETTEXT, LB_GETCOUNT},
        {u"ComboBox", CBS_DROPDOWNLIST | CBS_SORT, CB_ADDSTRING, CB_INSERTSTRING, CB_GETLBTEXT,
         CB_GETCOUNT},
    };
    for (const auto& k : kinds) {
        HWND control = Make(k.cls, 20, k.style);
        // Each add returns where it lands: "a4" before "Letter", "CR80" between them, "b5" at 1,
        // "A4" after the equal "a4" at 1, "zz" last at 5. The expected index doubles as wParam,
        // which adds ignore and the insertion takes as its place, so "Top" goes to 0 out of order.
        struct Step {
            UINT msg;
            const char16_t* text;
            LRESULT index;
        } steps[] = {
            {k.add, u"Letter", 0}, {k.add, u"a4", 0},     {k.add, u"CR80", 1},
            {k.add, u"b5", 1},     {k.add, u"A4", 1},      // after the equal one
            {k.add, u"zz", 5},     {k.insert, u"Top", 0},  // an insertion is not sorted
        };
        for (const auto& s : steps)
            EXPECT_EQ(SendMessageW(control, s.msg, static_cast<WPARAM>(s.index), Text(s.text)),
                      s.index)
                << s.index;
        EXPECT_EQ(
            Texts(control, k.getText, k.count),
            (std::vector<std::u16string>{u"Top", u"a4", u"A4", u"b5", u"CR80", u"Letter", u"zz"}));
        // Destroyed so the next kind can reuse id 20 under the same parent.
        DestroyWindow(control);
    }
}

TEST_F(Lists, EightBitSendersGetTheirItemTextsConverted) {
    Make(u"ListBox", 21, 0);
    Make(u"ComboBox", 22, CBS_DROPDOWNLIST);
    struct Kind {
        int id;
        UINT add, find, getText, getLength;
    } kinds[] = {{21, LB_ADDSTRING, LB_FINDSTRING, LB_GETTEXT, LB_GETTEXTLEN},
                 {22, CB_ADDSTRING, CB_FINDSTRING, CB_GETLBTEXT, CB_GETLBTEXTLEN}};
    for (const auto& k : kinds) {
        // Sends through the eight-bit entry point, so texts going in and coming out are converted
        // at that boundary.
        auto a = [&](UINT msg, WPARAM w, const void* l) {
            return SendDlgItemMessageA(parent, k.id, msg, w, reinterpret_cast<LPARAM>(l));
        };
        EXPECT_EQ(a(k.add, 0, "Postcard"), 0);
        EXPECT_EQ(a(k.add, 0,
                    "Gr\xc3\xb6\xc3\x9f"
                    "e"),
                  1);  // "Größe": 5 wide, 7 bytes
        EXPECT_EQ(a(k.find, static_cast<WPARAM>(-1), "POST"), 0);
        // An eight-bit sender gets the length in converted bytes, 7, while the wide sender below
        // gets 5 characters.
        EXPECT_EQ(a(k.getLength, 1, nullptr), 7);
        EXPECT_EQ(SendDlgItemMessageW(parent, k.id, k.getLength, 1, 0), 5);
        char text[16] = {};
        EXPECT_EQ(a(k.getText, 1, text), 7);
        EXPECT_EQ(std::string(text),
                  "Gr\xc3\xb6\xc3\x9f"
                  "e");
        // Index 5 is past the two items of each control; LB_ERR and CB_ERR are both -1, so one
        // constant serves both kinds.
        EXPECT_EQ(a(k.getText, 5, text), LB_ERR);
        EXPECT_EQ(a(k.getLength, 5, nullptr), LB_ERR);
        WCHAR wide[16] = {};
        SendDlgItemMessageW(parent, k.id, k.getText, 1, reinterpret_cast<LPARAM>(wide));
        EXPECT_EQ(std::u16string(wide), u"Größe");
    }
    // An owner-drawn list without strings keeps numbers, whatever the sender's width.
    HWND numbers = Make(u"ListBox", 23, LBS_OWNERDRAWFIXED);
    // No conversion applies: the lParam is stored as item data, and LB_GETTEXT copies it back
    // whole and returns its size.
    EXPECT_EQ(SendMessageA(numbers, LB_ADDSTRING, 0, 4242), 0);
    LPARAM back = 0;
    EXPECT_EQ(SendMessageA(numbers, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(&back)),
              static_cast<LRESULT>(sizeof back));
    EXPECT_EQ(back, 4242);
    EXPECT_EQ(SendMessageA(numbers, LB_FINDSTRING, static_cast<WPARAM>(-1), 4242), 0);
}

}  // namespace
