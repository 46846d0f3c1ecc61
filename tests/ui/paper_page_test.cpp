// The Paper page in the document sheet as an application opens it
// (DocumentPropertiesW with a prompt), driven by a person through every
// control, against the simulated printer behind the language monitor and the
// colour filter module installed beside the driver: the DEVMODE that comes back
// and the settings sent to the printer.
#include <winplat/control/messages.h>
#include <winplat/control/painting.h>
#include <winplat/control/scripted_user.h>
#include <winplat/control/user.h>
#include <winplat/strings.h>

#include <SimulatedPrinterSetup.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <map>
#include <optional>
#include <thread>

#include "sheets/NumberBoxes.h"
#include "resources/PaperPageIds.h"
#include "sheets/SheetState.h"
#include "filter_module.h"
#include "simulated_printer.h"
#include "ui_driver.h"

namespace ui_test {
namespace {

using namespace winplat::control;
using monitor::SimulatedPrinter;

// Control identifiers in the colour adjustment dialog opened from the Paper page.
constexpr int kGammaSlider = 1402;
constexpr int kColorAdjustSwitch = 1317;

std::u16string Text(HWND window, int id) {
    WCHAR text[64] = {};
    // At most 63 characters plus the terminator are read; longer text is cut off.
    GetDlgItemTextW(window, id, text, 64);
    return text;
}

bool IsChecked(HWND page, int id) {
    return IsDlgButtonChecked(page, id) == BST_CHECKED;
}

// The Set names among the printer's queries.
std::vector<std::u16string> Sends(const std::vector<std::u16string>& queries) {
    std::vector<std::u16string> sends;
    for (const auto& q : queries)
        if (q.starts_with(u"Set")) sends.push_back(q);
    return sends;
}

// Density, tone, top offset, trailing edge, in the order the page sends them; SendsOf(85, 100, 0,
// 0) starts with "SetUserDensityOfQ417_85".
std::vector<std::u16string> SendsOf(LONG density, LONG tone, LONG topOffset, LONG trailEdge) {
    auto name = [](const char* base, LONG n) {
        return winplat::FromUtf8(std::string(base) + "_" + std::to_string(n));
    };
    return {name("SetUserDensityOfQ417", density), name("SetUserToneCoefOfQ417", tone),
            name("SetTopOffsetOfQ417", topOffset), name("SetTrailEdgeCorrOfQ417", trailEdge)};
}

TEST(EditNumbers, AreReadAsThePageReadsThem) {
    struct Case {
        std::u16string text;
        LONG value;
    };
    // Traced from the cases: leading blanks and one sign are skipped, reading stops at the first
    // non-digit ("1 2" gives 1), a lone or doubled sign gives 0, and values beyond 32 bits
    // saturate at INT32_MAX or INT32_MIN.
    const Case cases[] = {
        {u"", 0},
        {u"12", 12},
        {u"  -3", -3},
        {u"\t+7x", 7},
        {u"-", 0},
        {u"abc", 0},
        {u"1 2", 1},
        {u"--4", 0},
        {u"2147483647", INT32_MAX},
        {u"2147483648", INT32_MAX},
        {u"-2147483648", INT32_MIN},
        {u"-99999999999999999999", INT32_MIN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(winplat::ToUtf8(c.text));
        EXPECT_EQ(ui::ParseNumber(c.text.c_str()), c.value);
    }
}

class PaperPage : public SimulatedPrinterTest {
  protected:
    PaperPage() {
        // The driver UI, the common property sheet module in System32, the colour filter modules
        // and their profiles are installed before the monitored printer that uses them.
        const std::u16string driver = InstallModule(XV20P_MODULE_DIR "/UI7XV20P.dll");
        InstallModule(XV20P_MODULE_DIR "/compstui.dll", u"C:\\Windows\\System32");
        for (const char* module : {XV20P_MODULE_DIR "/CFXV20P.dll", filter_test::kResizeLibrary,
                                   filter_test::kColorMatchLibrary, filter_test::kImageLibrary})
            InstallModule(module);
        filter_test::InstallProfiles(kDriverDirectory);
        monitor::InstallMonitoredPrinter(kMonitoredPrinter, kPort, XV20P_MODULE_DIR, driver);
        OpenPrinterW(const_cast<LPWSTR>(kMonitoredPrinter), &printer, nullptr);
    }
    ~PaperPage() override {
        if (printer) ClosePrinter(printer);
        // Fails the test if any expected modal's callback recorded a failure.
        EXPECT_EQ(modal.Failures(), std::vector<std::string>{});
    }

    // Opens the document sheet over `in` (the printer's settings when null);
    // `person` acts on the Paper page once its first status query has been told.
    // The DEVMODE is written only when the sheet is confirmed; the result is
    // DocumentPropertiesW's.
    LONG Prompt(const std::function<void(HWND sheet, HWND page)>& person, JobDevmode& out,
                const JobDevmode* in = nullptr, bool waitForStatus = true) {
        // The callback is registered before DocumentPropertiesW, which runs the sheet modally and
        // returns only once it closes.
        ExpectModal(ModalKind::kPropertySheet, u"", [&](HWND sheet) {
            HWND page = CurrentPage(sheet);
            if (waitForStatus) WaitForStatus(sheet, page);
            person(sheet, page);
        });
        // Without DM_IN_BUFFER the sheet starts from the printer's own settings.
        DWORD mode = DM_IN_PROMPT | DM_OUT_BUFFER | (in ? DM_IN_BUFFER : 0);
        return DocumentPropertiesW(nullptr, printer, const_cast<LPWSTR>(kMonitoredPrinter),
                                   &out.dmPublic,
                                   in ? const_cast<DEVMODEW*>(&in->dmPublic) : nullptr, mode);
    }

    // Lets the page's status worker finish and its message arrive.
    static void WaitForStatus(HWND sheet, HWND page) {
        const ui::SheetState* state = ui::PageSheetState(page);
        ASSERT_NE(state, nullptr);
        EXPECT_TRUE(WaitUntil(sheet, [&] {
            DWORD code = 0;
            HANDLE thread = state->pageState.worker.thread;
            // Done when there is no worker thread or its exit code is no longer STILL_ACTIVE;
            // PumpMessages then delivers the message the worker posted.
            return !thread || (GetExitCodeThread(thread, &code) && code != STILL_ACTIVE);
        }));
        PumpMessages(sheet);
    }

    HANDLE printer = nullptr;
    ModalScene modal;
    // Every message box shown during a test is answered with IDOK.
    MessageScene messages{[](const ShownMessage&) { return IDOK; }};
};

TEST_F(PaperPage, OkWritesEveryJobControlIntoTheDevmode) {
    JobDevmode out{};
    const LONG result = Prompt(
        [](HWND sheet, HWND page) {
            // The starting state: one copy, zoom 100, landscape.
            EXPECT_EQ(Text(page, ui::kCopiesEdit), u"1");
            EXPECT_EQ(Text(page, ui::kZoomEdit), u"100");
            EXPECT_TRUE(IsChecked(page, ui::kLandscapeButton));
            Click(page, ui::kPortraitButton);
            Click(page, ui::kRotateBox);
            Click(page, ui::kPaperCutBox);
            Type(page, ui::kCopiesEdit, u"12");
            Leave(page, ui::kCopiesEdit);
            // Three spin steps from 100 give a zoom of 103.
            Spin(page, ui::kZoomSpin, 3);
            Type(page, ui::kDensityEdit, u"85");
            Leave(page, ui::kDensityEdit);
            Click(page, ui::kTrailEdgeBox);
            EXPECT_TRUE(PressOk(sheet));
        },
        out);
    EXPECT_EQ(result, IDOK);
    const DevmodePrivate& r = out.dmPrivate;
    EXPECT_EQ(r.orientation, DMORIENT_PORTRAIT);
    EXPECT_EQ(out.dmPublic.dmOrientation, DMORIENT_PORTRAIT);
    EXPECT_EQ(r.rotate180, 1);
    EXPECT_EQ(r.paperCut, 0);
    EXPECT_EQ(r.copies, 12);
    EXPECT_EQ(out.dmPublic.dmCopies, 12);
    EXPECT_EQ(r.zoom, 103);
    EXPECT_EQ(r.paperId, 276);
    EXPECT_EQ(r.density, 85);
    EXPECT_EQ(r.trailEdgeCorrection, 0);
    // The trailing edge box, clicked off, sends 0, while the untouched tone sends 100.
    EXPECT_EQ(Sends(TakeQueries()), SendsOf(85, 100, 0, 0));
    EXPECT_EQ(State().values.at("UserDensity"), 85);
}

TEST_F(PaperPage, CancelLeavesTheDevmodeAndThePrinterAlone) {
    JobDevmode out{};
    // A value the sheet would not produce, so the byte comparison below shows that Cancel wrote
    // nothing at all.
    out.dmPrivate.zoom = 77;
    const JobDevmode before = out;
    const LONG result = Prompt(
        [](HWND sheet, HWND page) {
            Type(page, ui::kZoomEdit, u"300");
            Type(page, ui::kDensityEdit, u"90");
            Leave(page, ui::kDensityEdit);
            EXPECT_TRUE(PressCancel(sheet));
        },
        out);
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(std::memcmp(&out, &before, sizeof out), 0);
    EXPECT_EQ(Sends(TakeQueries()), std::vector<std::u16string>{});
}

// The sheet as a person sees it: a tab a page with its caption, the paper list closed to its
// field above the orientation group, and the orientation pictures drawn. Its pages' pictures
// are saved in the test's temporary folder.
TEST_F(PaperPage, TheSheetShowsItsTabsTheClosedListAndTheOrientationPictures) {
    JobDevmode out{};
    Prompt(
        [](HWND sheet, HWND page) {
            SavePng(ComposeWindow(sheet), ::testing::TempDir() + "document_sheet_paper.png");
            HWND tabs = PropSheet_GetTabControl(sheet);
            ASSERT_EQ(SendMessageW(tabs, TCM_GETITEMCOUNT, 0, 0), 2);
            const Picture strip = WindowPixels(tabs);
            for (WPARAM i = 0; i < 2; ++i) {
                RECT r{};
                SendMessageW(tabs, TCM_GETITEMRECT, i, reinterpret_cast<LPARAM>(&r));
                int caption = 0;
                // Counts the pixels of button-text colour inside each tab's rectangle; more than
                // 20 means a caption was drawn.
                for (LONG y = r.top; y < r.bottom; ++y)
                    for (LONG x = r.left; x < r.right; ++x)
                        caption += strip.At(x, y) == GetSysColor(COLOR_BTNTEXT);
                EXPECT_GT(caption, 20) << "the caption of tab " << i;
            }
            RECT list{}, group{};
            GetWindowRect(GetDlgItem(page, ui::kPaperList), &list);
            GetWindowRect(GetDlgItem(page, ui::kOrientationGroup), &group);
            EXPECT_LE(list.bottom, group.top) << "the closed list covers the group";
            for (int id : {ui::kPortraitPicture, ui::kLandscapePicture}) {
                const Picture icon = WindowPixels(GetDlgItem(page, id));
                ASSERT_EQ(icon.width, 32) << id;
                int drawn = 0;
                for (int y = 0; y < icon.height; ++y)
                    for (int x = 0; x < icon.width; ++x)
                        drawn += icon.At(x, y) != GetSysColor(COLOR_3DFACE);
                EXPECT_GT(drawn, 50) << "the picture of " << id;
            }
            SelectPage(sheet, 1);
            SavePng(ComposeWindow(sheet), ::testing::TempDir() + "document_sheet_version.png");
            EXPECT_TRUE(PressCancel(sheet));
        },
        out);
}

TEST_F(PaperPage, TypingIsHeldToNumbersAndRanges) {
    struct Case {
        WORD box;
        std::u16string typed;
        std::u16string whileTyping;
        std::u16string afterLeaving;
        bool focusKept;
    };
    // Traced from the cases: out-of-range values show while typing and are replaced when leaving,
    // with focus kept (31 copies becomes 1, -30 becomes 0, density 79 and zoom 24 become 100).
    // Letters are dropped as they are typed, and a lone "-" in the zoom box shows 100 at once.
    const Case cases[] = {
        {ui::kCopiesEdit, u"a", u"1", u"1", false},
        {ui::kCopiesEdit, u"3x", u"3", u"3", false},
        {ui::kCopiesEdit, u"31", u"31", u"1", true},
        {ui::kTopOffsetEdit, u"-5", u"-5", u"-5", false},
        {ui::kTopOffsetEdit, u"-30", u"-30", u"0", true},
        {ui::kDensityEdit, u"79", u"79", u"100", true},
        {ui::kToneEdit, u"0", u"0", u"0", false},
        {ui::kZoomEdit, u"24", u"24", u"100", true},
        {ui::kZoomEdit, u"-", u"100", u"100", false},
    };
    JobDevmode out{};
    Prompt(
        [&](HWND sheet, HWND page) {
            for (const Case& c : cases) {
                SCOPED_TRACE(winplat::ToUtf8(c.typed));
                Type(page, c.box, c.typed);
                EXPECT_EQ(Text(page, c.box), c.whileTyping);
                PressTab(page);
                EXPECT_EQ(Text(page, c.box), c.afterLeaving);
                EXPECT_EQ(GetFocus() == GetDlgItem(page, c.box), c.focusKept);
                // When the box kept focus, a second Tab is needed to move on before the next case.
                if (c.focusKept) PressTab(page);
            }
            // An emptied box shows its default, selected, so that typing replaces
            // it.
            HWND zoom = GetDlgItem(page, ui::kZoomEdit);
            // Moving focus with WM_NEXTDLGCTL selects the box's text, so the backspace empties it.
            SendMessageW(page, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(zoom), TRUE);
            SendMessageW(zoom, WM_CHAR, VK_BACK, 1);
            PumpMessages(page);
            EXPECT_EQ(Text(page, ui::kZoomEdit), u"100");
            DWORD start = 0, end = 0;
            SendMessageW(zoom, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                         reinterpret_cast<LPARAM>(&end));
            EXPECT_EQ(start, 0u);
            EXPECT_EQ(end, 3u);
            EXPECT_TRUE(PressCancel(sheet));
        },
        out);
}

TEST_F(PaperPage, ThePrintersAnswersFillTheBoxesAndTheRecord) {
    Change([](SimulatedPrinter& p) {
        // A ribbon of 150 and a count of 4321 are read-only texts; the other four values fill the
        // editable controls and then the DEVMODE.
        p.values["RemainingInkRibbon"] = 150;
        p.values["Counter1"] = 4321;
        p.values["UserDensity"] = 90;
        p.values["UserToneCoef"] = 40;
        p.values["TopOffset"] = -5;
        p.values["TrailEdgeCorr"] = 0;
    });
    JobDevmode out{};
    Prompt(
        [](HWND sheet, HWND page) {
            EXPECT_EQ(Text(page, ui::kRibbonText), u"150");
            EXPECT_EQ(Text(page, ui::kPrintCountText), u"4321");
            EXPECT_EQ(Text(page, ui::kDensityEdit), u"90");
            EXPECT_EQ(Text(page, ui::kToneEdit), u"40");
            EXPECT_EQ(Text(page, ui::kTopOffsetEdit), u"-5");
            EXPECT_FALSE(IsChecked(page, ui::kTrailEdgeBox));
            EXPECT_TRUE(PressOk(sheet));
        },
        out);
    EXPECT_EQ(out.dmPrivate.density, 90);
    EXPECT_EQ(out.dmPrivate.tone, 40);
    EXPECT_EQ(out.dmPrivate.printTopOffset, -5);
    EXPECT_EQ(out.dmPrivate.trailEdgeCorrection, 0);
    EXPECT_EQ(Sends(TakeQueries()), SendsOf(90, 40, -5, 0));
}

// What confirming sends: only values in range that came from the printer in
// this sheet or from the user, and nothing when the printer is not ready.
TEST_F(PaperPage, ConfirmingSendsOnlyWhatThePrinterToldOrThePersonChose) {
    using Values = std::map<std::string, LONG>;
    struct Case {
        const char* name;
        std::function<void(SimulatedPrinter&)> printer;
        std::function<void(HWND page)> person;
        std::vector<std::u16string> sends;
        LONG density, tone, topOffset;  // the DEVMODE's afterwards
    };
    // Builds a printer setup that writes the given named values over the defaults.
    const auto values = [](Values v) {
        return [v](SimulatedPrinter& p) {
            for (const auto& [name, value] : v) p.values[name] = value;
        };
    };
    const auto nothing = [](HWND) {};
    // From the table: out-of-range answers are not sent, and the DEVMODE keeps the caller's 95, 96
    // and 7. A failed tone answer is not sent either and keeps 96. With the printer busy or
    // switched off nothing is sent, even after an edit or Default, and the DEVMODE gets 100, 100
    // and 0.
    const Case cases[] = {
        {"untouched, all answered", values({}), nothing, SendsOf(100, 100, 0, 100), 100, 100, 0},
        {"a top offset of -1 is a value", values({{"TopOffset", -1}}), nothing,
         SendsOf(100, 100, -1, 100), 100, 100, -1},
        {"answers out of range are unknown",
         values({{"UserDensity", 150}, {"UserToneCoef", 101}, {"TopOffset", 13}}),
         nothing,
         {u"SetTrailEdgeCorrOfQ417_100"},
         95,
         96,
         7},
        {"unknown, then edited", values({{"UserDensity", 150}}),
         [](HWND page) {
             Type(page, ui::kDensityEdit, u"81");
             Leave(page, ui::kDensityEdit);
         },
         SendsOf(81, 100, 0, 100), 81, 100, 0},
        {"an answer that fails",
         [](SimulatedPrinter& p) { p.forced[u"GetUserToneCoefOfQ417"] = {ERROR_INVALID_DATA}; },
         nothing,
         {u"SetUserDensityOfQ417_100", u"SetTopOffsetOfQ417_0", u"SetTrailEdgeCorrOfQ417_100"},
         100,
         96,
         0},
        {"the defaults chosen",
         values({{"UserDensity", 85}, {"UserToneCoef", 20}, {"TopOffset", 3}}),
         [](HWND page) { Click(page, ui::kDefaultButton); }, SendsOf(100, 100, 0, 100), 100, 100,
         0},
        {"printing: nothing is sent",
         [](SimulatedPrinter& p) { p.status[7] = 5; },
         [](HWND page) {
             Type(page, ui::kDensityEdit, u"81");
             Leave(page, ui::kDensityEdit);
         },
         {},
         100,
         100,
         0},
        {"switched off: nothing is sent",
         [](SimulatedPrinter& p) {
             p.status[45] = 1;
             p.status[53] = 1;
         },
         [](HWND page) { Click(page, ui::kDefaultButton); },
         {},
         100,
         100,
         0},
    };
    // The caller's DEVMODE holds its own printer-resident values.
    JobDevmode in = Devmode([](JobDevmode& r) {
        r.dmPrivate.density = 95;
        r.dmPrivate.tone = 96;
        r.dmPrivate.printTopOffset = 7;
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Change([&](SimulatedPrinter& p) {
            // Each case starts from a default-constructed printer before its own changes.
            p = SimulatedPrinter{};
            c.printer(p);
        });
        // Clears the values shared across sheets, so a value known from the previous case's sheet
        // cannot count as told in this one.
        for (ui::SharedValue* v : {&ui::GetStatusValues().density, &ui::GetStatusValues().tone,
                                   &ui::GetStatusValues().topOffset})
            v->Set(std::nullopt);
        JobDevmode out{};
        EXPECT_EQ(Prompt(
                      [&](HWND sheet, HWND page) {
                          c.person(page);
                          EXPECT_TRUE(PressOk(sheet));
                      },
                      out, &in),
                  IDOK);
        EXPECT_EQ(Sends(TakeQueries()), c.sends);
        EXPECT_EQ(out.dmPrivate.density, c.density);
        EXPECT_EQ(out.dmPrivate.tone, c.tone);
        EXPECT_EQ(out.dmPrivate.printTopOffset, c.topOffset);
    }
}

TEST_F(PaperPage, DefaultThenOkStoresTheJobDefaults) {
    // With the printer disconnected, the ribbon and count texts stay empty, and density keeps the
    // caller's 88 after Default.
    Change([](SimulatedPrinter& p) { p.connected = false; });
    JobDevmode in = Devmode([](JobDevmode& r) {
        r.dmPrivate.orientation = DMORIENT_PORTRAIT;
        r.dmPrivate.copies = 7;
        r.dmPrivate.zoom = 250;
        r.dmPrivate.paperCut = 0;
        r.dmPrivate.trailEdgeCorrection = 0;
        r.dmPrivate.rotate180 = 1;
        r.dmPrivate.density = 88;
        r.dmPrivate.filterSettings.valid = 1;
        r.dmPrivate.filterSettings.length = 3212;
    });
    JobDevmode out{};
    Prompt(
        [](HWND sheet, HWND page) {
            EXPECT_EQ(Text(page, ui::kRibbonText), u"");
            EXPECT_EQ(Text(page, ui::kPrintCountText), u"");
            Click(page, ui::kDefaultButton);
            // Default leaves focus on its own button.
            EXPECT_EQ(GetFocus(), GetDlgItem(page, ui::kDefaultButton));
            EXPECT_TRUE(PressOk(sheet));
        },
        out, &in);
    const DevmodePrivate& r = out.dmPrivate;
    // Default resets each job control: landscape, one copy, zoom 100, paper cut 1, trailing edge
    // 100, no rotation, and no valid filter settings.
    EXPECT_EQ(r.orientation, DMORIENT_LANDSCAPE);
    EXPECT_EQ(r.copies, 1);
    EXPECT_EQ(r.zoom, 100);
    EXPECT_EQ(r.paperCut, 1);
    EXPECT_EQ(r.trailEdgeCorrection, 100);
    EXPECT_EQ(r.rotate180, 0);
    EXPECT_EQ(r.filterSettings.valid, 0);
    EXPECT_EQ(r.density, 88);
}

TEST_F(PaperPage, OkAndCancelWaitForAPrinterThatBlocks) {
    for (int end : {IDOK, IDCANCEL}) {
        SCOPED_TRACE(end);
        // Each answer comes late, so that a sheet that did not wait would end
        // before the worker's last query.
        Change([](SimulatedPrinter& p) {
            // Combined with waitForStatus false, the button is pressed while the worker's queries
            // are still pending.
            p.blocked = true;
            p.delayMs = 20;
        });
        TakeQueries();
        JobDevmode out{};
        std::future<void> release;
        const LONG result = Prompt(
            [&](HWND sheet, HWND) {
                // The person presses at once; the printer answers a little later.
                release = std::async(std::launch::async, [&] {
                    std::this_thread::sleep_for(std::chrono::milliseconds(200));
                    Change([](SimulatedPrinter& p) { p.blocked = false; });
                });
                EXPECT_TRUE(PressSheetButton(sheet, end));
            },
            out, nullptr, false);
        ASSERT_TRUE(release.valid());
        // The result is checked only after the releasing thread has finished.
        release.wait();
        EXPECT_EQ(result, end);
        // The worker's last query came before the sheet ended.
        const auto queries = TakeQueries();
        // The last status query appears in the log, so the sheet ended only after the worker had
        // finished.
        EXPECT_NE(std::find(queries.begin(), queries.end(), u"GetTrailEdgeCorrOfQ417"),
                  queries.end());
    }
}

// The sheet destroyed, neither confirmed nor cancelled, while the printer is slow to answer: its
// state is freed only once the status worker, which writes into it, has made its last query.
TEST_F(PaperPage, ASheetDestroyedWhileThePrinterBlocksWaitsForTheWorker) {
    Change([](SimulatedPrinter& p) {
        p.blocked = true;
        p.delayMs = 20;
    });
    TakeQueries();
    JobDevmode out{};
    std::future<void> release;
    const LONG result = Prompt(
        [&](HWND sheet, HWND) {
            release = std::async(std::launch::async, [&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
                Change([](SimulatedPrinter& p) { p.blocked = false; });
            });
            EXPECT_TRUE(DestroyWindow(sheet));
        },
        out, nullptr, false);
    // Taken before the printer is sure to have been released: a sheet that let its state go at
    // once would return while the worker still waits for its first answer.
    const auto queries = TakeQueries();
    ASSERT_TRUE(release.valid());
    release.wait();
    EXPECT_NE(result, IDOK);
    // The signature is not set, so the DEVMODE was not written.
    EXPECT_NE(out.dmPrivate.signature, kDevmodeSignature);
    EXPECT_NE(std::find(queries.begin(), queries.end(), u"GetTrailEdgeCorrOfQ417"), queries.end());
}

TEST_F(PaperPage, TheColourAdjustmentButtonEditsTheJobsFilterSettings) {
    JobDevmode out{};
    Prompt(
        [](HWND sheet, HWND page) {
            // Registered before the click that opens the "CORRECT_UI" dialog, which the callback
            // then drives.
            ExpectModal(ModalKind::kDialog, u"CORRECT_UI", [](HWND d) {
                Click(d, kColorAdjustSwitch);
                Slide(d, kGammaSlider, 220);
                Click(d, IDOK);
            });
            Click(page, ui::kColorAdjustmentButton);
            EXPECT_EQ(GetFocus(), GetDlgItem(page, ui::kColorAdjustmentButton));
            EXPECT_TRUE(PressOk(sheet));
        },
        out);
    const FilterSettingsBlob& blob = out.dmPrivate.filterSettings;
    EXPECT_EQ(blob.valid, 1);
    // The blob must hold exactly one FilterSettings, copied out and checked field by field.
    ASSERT_EQ(blob.length, sizeof(FilterSettings));
    FilterSettings s{};
    std::memcpy(&s, blob.area, sizeof s);
    EXPECT_EQ(s.colorAdjust, 1);
    EXPECT_EQ(s.gamma, 220);
}

TEST_F(PaperPage, AFailedColourAdjustmentIsLoggedAndChangesNothing) {
    // Removes the module the colour adjustment needs, so pressing the button fails.
    std::filesystem::remove(box.HostPath(std::u16string(kDriverDirectory) + u"\\CMXV20P.dll"));
    JobDevmode out{};
    Prompt(
        [](HWND sheet, HWND page) {
            Click(page, ui::kColorAdjustmentButton);
            EXPECT_TRUE(PressOk(sheet));
        },
        out);
    EXPECT_NE(out.dmPrivate.filterSettings.valid, 1);
    std::ifstream log(box.HostPath(std::u16string(kDriverDirectory) + u"\\Q417ERR.log"),
                      std::ios::binary);
    ASSERT_TRUE(log);
    std::string bytes((std::istreambuf_iterator<char>(log)), {});
    // The log is read as UTF-16; its byte length is halved, and an odd trailing byte is dropped.
    std::u16string text(bytes.size() / 2, u'\0');
    std::memcpy(text.data(), bytes.data(), text.size() * 2);
    EXPECT_NE(text.find(u"001008"), std::u16string::npos);
}

}  // namespace
}  // namespace ui_test
