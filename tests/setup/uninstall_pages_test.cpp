// The uninstall wizard's pages driven by scripted users against the support library stand-in:
// the setup check, the model choice in its three display modes, the summary list and its
// drawing, and the busy check on Finish.
#include <winplat/control/scripted_user.h>

#include <algorithm>
#include <functional>

#include "UninstallSheet.h"
#include "resources/UninstallResources.h"
#include "uninstall_wizard_fixture.h"

namespace setup_test {
namespace {

using namespace winplat::control;
using setup::CUWzSheet;

// Walks the model list from its first line to its count and reads each line into a 256-character
// buffer, so the result is the list in display order.
std::vector<std::u16string> ListLines(HWND page) {
    HWND list = GetDlgItem(page, setup::kUninstallModelList);
    std::vector<std::u16string> lines;
    for (LRESULT i = 0, n = SendMessageW(list, LB_GETCOUNT, 0, 0); i < n; ++i) {
        WCHAR text[256] = {};
        SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
        lines.push_back(text);
    }
    return lines;
}

// When the list has no selection, LB_GETCURSEL answers LB_ERR and the result is "(none)". A test
// can then tell a missing choice from a chosen line with empty text.
std::u16string Selected(HWND page) {
    HWND list = GetDlgItem(page, setup::kUninstallModelList);
    LRESULT at = SendMessageW(list, LB_GETCURSEL, 0, 0);
    if (at == LB_ERR) return u"(none)";
    WCHAR text[256] = {};
    SendMessageW(list, LB_GETTEXT, at, reinterpret_cast<LPARAM>(text));
    return text;
}

// The item data of the summary list's lines, as (kind, index).
std::vector<std::pair<UINT, int>> SummaryLines(HWND page) {
    HWND list = GetDlgItem(page, setup::kSummaryList);
    std::vector<std::pair<UINT, int>> lines;
    for (LRESULT i = 0, n = SendMessageW(list, LB_GETCOUNT, 0, 0); i < n; ++i) {
        // The item data packs what a line stands for. SummaryKind and SummaryIndex split it, so
        // the tests compare the summary's structure and not its drawn text.
        auto line = static_cast<setup::SummaryLine>(SendMessageW(list, LB_GETITEMDATA, i, 0));
        lines.emplace_back(setup::SummaryKind(line), setup::SummaryIndex(line));
    }
    return lines;
}

// Runs the uninstall sheet with a scripted user. Each run builds a new sheet, so a case never
// inherits the previous case's choice. sheet_ outlives DoModal, so a test can read ModelIndex,
// DeleteAll and ChosenModels after the wizard closes.
class UninstallPages : public UninstallWizardTest {
  protected:
    // Runs the wizard with the user's script; DoModal's answer.
    INT_PTR Run(std::function<void(HWND)> act) {
        sheet_ = std::make_unique<CUWzSheet>(CUWzSheet::WizardTitle(description_), nullptr, 0,
                                             description_, support_);
        sheet_->AddWizardPages();
        // The script is registered before the blocking DoModal and runs once the wizard window
        // appears. Pending messages are pumped first, so the current page has set up its controls
        // and put its questions to the support library before the script reads them.
        ExpectModal(ModalKind::kWizard, kUninstallTitle, [act](HWND s) {
            PumpMessages(s);
            act(s);
        });
        // In these tests this is IDCANCEL when the script cancels or the wizard ends itself, and
        // ID_WIZFINISH when Finish is accepted.
        return sheet_->DoModal();
    }
    // The message boxes shown (beeps left out), as their texts.
    static std::vector<std::u16string> Boxes() {
        std::vector<std::u16string> texts;
        // TakeShownMessages empties the record. In the busy test, the second Boxes call finds
        // nothing left from the first Finish.
        for (const auto& m : TakeShownMessages())
            if (m.road == MessageRoad::kMessageBox) texts.push_back(m.text);
        return texts;
    }

    // Kept after Run returns, so the choices the pages stored can be checked.
    std::unique_ptr<CUWzSheet> sheet_;
};

TEST_F(UninstallPages, TheTitleNamesTheProducts) {
    // The title comes from the description alone, so no wizard run is needed to check it.
    EXPECT_EQ(std::u16string(CUWzSheet::WizardTitle(description_).View()), kUninstallTitle);
}

TEST_F(UninstallPages, TheSetupCheckOnTheWelcomePage) {
    const std::u16string welcome =
        u"Start uninstalling [Brelk XV20P] printer driver.\n\nBe sure to close all running "
        u"applications before uninstalling the driver. When you have print job in the printer "
        u"folder then delete the all print job. click [Next].";
    struct Case {
        const char* name;
        int32_t canSetup;
        int32_t lastError;
        std::u16string text;
        std::u16string hint;
        bool next;
        // These are the ordinals the support library recorded during the run. A failed check adds
        // a call with ordinal 2 after the check with ordinal 3; a passed check makes only the one
        // call.
        std::vector<int32_t> calls;
    } cases[] = {
        {"may proceed", 1, 0, welcome, u"Click [Next].", true, {3}},
        {"not an administrator",
         0,
         kSupNotAdministrator,
         u"Do not lonin with Administrator privileges.\nStop uninstalling.",
         u"",
         false,
         {3, 2}},
        {"the spooler is stopped",
         0,
         1062,
         u"Stopping the print spooler service.\nReboot your computer or start the print spooler "
         u"service from the control panel.",
         u"",
         false,
         {3, 2}},
        {"an unexpected answer is no",
         2,
         0,
         u"Stopping the print spooler service.\nReboot your computer or start the print spooler "
         u"service from the control panel.",
         u"",
         false,
         {3, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Only result 1 lets the user proceed: the last case answers 2 and gets the same refusal
        // as 0. With result 0, kSupNotAdministrator selects the administrator text, and the other
        // error selects the spooler text.
        kvpssup::SetAnswers({{3, {.result = c.canSetup, .lastError = c.lastError}}});
        // Cleared per case, so the recorded calls belong to this run only.
        kvpssup::ClearCalls();
        EXPECT_EQ(Run([&](HWND s) {
                      EXPECT_EQ(ItemText(CurrentPage(s), setup::kWelcomeText), c.text);
                      EXPECT_EQ(ItemText(CurrentPage(s), setup::kWelcomeHint), c.hint);
                      EXPECT_EQ(Offered(s, ID_WIZNEXT), c.next);
                      EXPECT_FALSE(Offered(s, ID_WIZBACK));
                      // Cancelling on the welcome page asks no question; the empty Boxes check
                      // below confirms it.
                      EXPECT_TRUE(PressCancel(s));  // no question
                  }),
                  IDCANCEL);
        std::vector<int32_t> calls;
        for (const auto& call : kvpssup::RecordedCalls()) calls.push_back(call.ordinal);
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(Boxes(), std::vector<std::u16string>{});
        // Leaving from the welcome page stores no choice: ModelIndex keeps -1 and DeleteAll keeps
        // 0.
        EXPECT_EQ(sheet_->ModelIndex, -1);
        EXPECT_EQ(sheet_->DeleteAll, 0);
    }
}

TEST_F(UninstallPages, BackToTheWelcomePageChecksAgain) {
    EXPECT_EQ(Run([](HWND s) {
                  EXPECT_TRUE(PressNext(s));
                  // The answer changes only after the first check has passed. The welcome page
                  // runs its check again on re-entry, and this time it withholds Next, which gives
                  // two calls of ordinal 3 in all.
                  kvpssup::SetAnswers({{3, {.result = 0, .lastError = kSupNotAdministrator}}});
                  EXPECT_TRUE(PressBack(s));
                  EXPECT_FALSE(Offered(s, ID_WIZNEXT));
                  EXPECT_TRUE(PressCancel(s));
              }),
              IDCANCEL);
    EXPECT_EQ(CallsOf(3).size(), 2u);
}

TEST_F(UninstallPages, TheDisplayModesOfTheModelPage) {
    // Answer 13 with result 1 reports every model's driver as installed. Answer 21 gives each
    // model the same two printers.
    kvpssup::SetAnswers({{13, {.result = 1}}, {21, {.names = {u"P1", u"P2"}}}});
    const std::vector<std::u16string> all(std::begin(kModels), std::end(kModels));
    EXPECT_EQ(Run([&](HWND s) {
                  EXPECT_TRUE(PressNext(s));
                  HWND page = CurrentPage(s);
                  // Detected: every model whose driver is installed, the first chosen.
                  EXPECT_EQ(ListLines(page), all);
                  EXPECT_EQ(Selected(page), kModels[0]);
                  // The printer names are joined with CRLF, one per line of the edit control.
                  EXPECT_EQ(ItemText(page, setup::kModelPrinters), u"P1\r\nP2");
                  EXPECT_TRUE(Offered(s, ID_WIZNEXT));
                  EXPECT_TRUE(Offered(s, ID_WIZBACK));
                  // The choice stays chosen through another mode.
                  Choose(page, setup::kUninstallModelList, 2);
                  Click(page, setup::kShowAllModels);
                  EXPECT_EQ(Selected(page), kModels[2]);
                  // Delete all: the list is disabled and the printers of every model show.
                  Click(page, setup::kDeleteAllModels);
                  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page, setup::kUninstallModelList)));
                  // Six names appear: two printers for each of the three models, in model order.
                  EXPECT_EQ(ItemText(page, setup::kModelPrinters),
                            u"P1\r\nP2\r\nP1\r\nP2\r\nP1\r\nP2");
                  // Without a selection to keep, the first line is chosen.
                  kvpssup::SetAnswers({{13, {.result = 0}}});
                  Click(page, setup::kShowDetectedModels);
                  EXPECT_EQ(ListLines(page), std::vector<std::u16string>{});
                  EXPECT_EQ(ItemText(page, setup::kModelPrinters), u"");
                  EXPECT_FALSE(Offered(s, ID_WIZNEXT));
                  Click(page, setup::kShowAllModels);
                  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(page, setup::kUninstallModelList)));
                  EXPECT_EQ(Selected(page), kModels[0]);
                  Choose(page, setup::kUninstallModelList, 1);
                  EXPECT_TRUE(PressNext(s));
                  // Finish is offered on the summary page, which follows the model page.
                  EXPECT_TRUE(Offered(s, ID_WIZFINISH));
                  EXPECT_TRUE(PressFinish(s));
              }),
              ID_WIZFINISH);
    EXPECT_EQ(sheet_->ModelIndex, 1);
    EXPECT_EQ(sheet_->DeleteAll, 0);
    // Each installed-driver question names one model, in the description's order.
    auto asked = CallsOf(13);
    ASSERT_GE(asked.size(), 3u);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(asked[i], (std::vector<std::u16string>{kModels[i], u"0"}));
}

TEST_F(UninstallPages, NextWithDeleteAllChoosesEveryModel) {
    EXPECT_EQ(Run([](HWND s) {
                  EXPECT_TRUE(PressNext(s));
                  Click(CurrentPage(s), setup::kDeleteAllModels);
                  EXPECT_TRUE(PressNext(s));
                  EXPECT_TRUE(PressFinish(s));
              }),
              ID_WIZFINISH);
    // With Delete all, ModelIndex stays -1 and ChosenModels lists every model index, 0 through 2.
    EXPECT_EQ(sheet_->DeleteAll, 1);
    EXPECT_EQ(sheet_->ModelIndex, -1);
    EXPECT_EQ(sheet_->ChosenModels(), (std::vector<int>{0, 1, 2}));
}

TEST_F(UninstallPages, ADescriptionWithoutPrinterEntriesEndsTheWizard) {
    // This description has Products but no [PrinterDriver] section.
    Describe("[Information]\nProducts=Brelk XV20P\n");
    // Pressing Next ends the wizard by itself with IDCANCEL; the script does not cancel.
    EXPECT_EQ(Run([](HWND s) { EXPECT_TRUE(PressNext(s)); }), IDCANCEL);
    auto shown = TakeShownMessages();
    ASSERT_EQ(shown.size(), 2u);
    // A beep comes first, then an error box owned by a window and shown with the wizard's title.
    EXPECT_EQ(shown[0].road, MessageRoad::kBeep);
    EXPECT_EQ(shown[0].style, 0xFFFFFFFFu);
    EXPECT_EQ(shown[1].text, u"Do not found printer entry.");
    EXPECT_EQ(shown[1].caption, kUninstallTitle);
    EXPECT_EQ(shown[1].style, static_cast<UINT>(MB_ICONERROR | MB_SETFOREGROUND));
    EXPECT_NE(shown[1].owner, nullptr);
}

TEST_F(UninstallPages, TheSummaryLines) {
    using Lines = std::vector<std::pair<UINT, int>>;
    // There is one block per chosen model, each ending in a (0, 0) line. In the first block, (101,
    // 0) carries model index 0 and (102, 0), (102, 1) carry its two printers. The pairs (106, 0)
    // and (106, 1) are its two monitors, each followed by a (105, 0) port line. The second model
    // has no monitor lines, and the third has one monitor.
    const Lines first = {{108, 0}, {101, 0}, {102, 0}, {102, 1}, {0, 0}, {111, 0},
                         {106, 0}, {105, 0}, {106, 1}, {105, 0}, {0, 0}};
    const Lines second = {{108, 0}, {101, 1}, {102, 0}, {102, 1}, {0, 0}};
    const Lines third = {{108, 0}, {101, 2}, {102, 0}, {102, 1}, {0, 0},
                         {111, 0}, {106, 0}, {105, 0}, {0, 0}};
    Lines all = first;
    all.insert(all.end(), second.begin(), second.end());
    all.insert(all.end(), third.begin(), third.end());
    struct Case {
        const char* name;
        int modelLine;  // on the model page, or -1 for "Delete all printer models."
        Lines lines;
    } cases[] = {{"one model with monitors", 0, first},
                 {"one model without", 1, second},
                 {"every model", -1, all}};
    // Each model gets two printers and each monitor one port, so the block sizes above are fixed:
    // 11, 5 and 9 lines.
    kvpssup::SetAnswers({{21, {.names = {u"P1", u"P2"}}}, {31, {.names = {u"USB001"}}}});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Run([&](HWND s) {
                      EXPECT_TRUE(PressNext(s));
                      // Show all makes every model choosable, whatever detection reported.
                      Click(CurrentPage(s), setup::kShowAllModels);
                      if (c.modelLine < 0)
                          Click(CurrentPage(s), setup::kDeleteAllModels);
                      else
                          Choose(CurrentPage(s), setup::kUninstallModelList, c.modelLine);
                      EXPECT_TRUE(PressNext(s));
                      EXPECT_EQ(SummaryLines(CurrentPage(s)), c.lines);
                      // Back and again: the summary is built anew, not added to.
                      EXPECT_TRUE(PressBack(s));
                      EXPECT_TRUE(PressNext(s));
                      EXPECT_EQ(SummaryLines(CurrentPage(s)), c.lines);
                      EXPECT_TRUE(Offered(s, ID_WIZBACK));
                      EXPECT_TRUE(PressCancel(s));
                  }),
                  IDCANCEL);
    }
}

// Every page of the uninstall wizard as a person reads it with printers installed: in 9-point
// Arial, the texts each page names in its page font, every caption within its control.
TEST_F(UninstallPages, EveryPageReadsInItsTemplatesFonts) {
    // Printer and port names are given so the model and summary pages have values to show.
    kvpssup::SetAnswers({{21, {.names = {u"P1", u"P2"}}}, {31, {.names = {u"USB001"}}}});
    EXPECT_EQ(Run([&](HWND s) {
                  ExpectPageReadable(CurrentPage(s), {setup::kWelcomeText, setup::kWelcomeHint},
                                     "uninstall_welcome_page.png");
                  EXPECT_TRUE(PressNext(s));
                  Click(CurrentPage(s), setup::kShowAllModels);
                  // Choosing the first model fills the summary with its model, printer and monitor
                  // lines.
                  Choose(CurrentPage(s), setup::kUninstallModelList, 0);
                  ExpectPageReadable(
                      CurrentPage(s),
                      {setup::kModelLabel, setup::kUninstallModelList, setup::kShowDetectedModels,
                       setup::kShowAllModels, setup::kDeleteAllModels, setup::kPrinterNamesLabel,
                       setup::kModelPrinters, setup::kModelHint},
                      "uninstall_model_page.png");
                  EXPECT_TRUE(PressNext(s));
                  ExpectPageReadable(CurrentPage(s), {setup::kSummaryList, setup::kSummaryHint},
                                     "uninstall_summary_page.png");
                  // The whole sheet is saved as a picture as well; nothing is compared against it.
                  SavePictureOf(s, "uninstall_summary_sheet.png");
                  EXPECT_TRUE(PressCancel(s));
              }),
              IDCANCEL);
}

// A line drawn alone finds its model and monitor in the lines above it, whatever was drawn
// before: the printers asked for are the model's, the ports the monitor's.
TEST_F(UninstallPages, ALineDrawnAloneBelongsToTheLinesAboveIt) {
    kvpssup::SetAnswers({{21, {.names = {u"P1"}}}, {31, {.names = {u"USB001"}}}});
    struct Case {
        int line;  // in the summary of every model, one printer and one port each
        int32_t ordinal;
        std::u16string asked;  // the driver or monitor the drawing asks for
    } cases[] = {
        {2, 21, kModels[0]},     // the first model's printer
        {16, 21, kModels[2]},    // the third model's, its model line never drawn
        {12, 21, kModels[1]},    // the second model's
        {8, 31, kMonitors[1]},   // the first model's second monitor's port
        {6, 31, kMonitors[0]},   // its first monitor's port
        {20, 31, kMonitors[1]},  // the third model's monitor's port
    };
    EXPECT_EQ(Run([&](HWND s) {
                  EXPECT_TRUE(PressNext(s));
                  Click(CurrentPage(s), setup::kDeleteAllModels);
                  EXPECT_TRUE(PressNext(s));
                  HWND page = CurrentPage(s);
                  HWND list = GetDlgItem(page, setup::kSummaryList);
                  HDC screen = GetDC(list);
                  HDC dc = CreateCompatibleDC(screen);
                  HBITMAP bitmap = CreateCompatibleBitmap(screen, 400, 40);
                  HGDIOBJ previous = SelectObject(dc, bitmap);
                  // The cases run out of order (16 before 12, 8 before 6). Each draw must
                  // therefore find its model or monitor by reading the lines above it, not from
                  // whatever was drawn last.
                  for (const auto& c : cases) {
                      SCOPED_TRACE(c.line);
                      kvpssup::ClearCalls();
                      // The draw request is built by hand, so itemData is filled from the list
                      // just after. The page's handler reads the line from that data.
                      DRAWITEMSTRUCT item{ODT_LISTBOX,
                                          setup::kSummaryList,
                                          static_cast<UINT>(c.line),
                                          ODA_DRAWENTIRE,
                                          0,
                                          list,
                                          dc,
                                          RECT{0, 0, 300, 16},
                                          0};
                      item.itemData = static_cast<ULONG_PTR>(
                          SendMessageW(list, LB_GETITEMDATA, item.itemID, 0));
                      SendMessageW(page, WM_DRAWITEM, setup::kSummaryList,
                                   reinterpret_cast<LPARAM>(&item));
                      auto calls = CallsOf(c.ordinal);
                      EXPECT_FALSE(calls.empty());
                      if (!calls.empty()) {
                          // The last argument of the latest call names the driver or monitor that
                          // the drawing asked about.
                          EXPECT_EQ(calls.back().back(), c.asked);
                      }
                  }
                  // The old bitmap is selected back before DeleteObject, because GDI does not
                  // delete a bitmap still selected into a device context.
                  SelectObject(dc, previous);
                  DeleteObject(bitmap);
                  DeleteDC(dc);
                  ReleaseDC(list, screen);
                  EXPECT_TRUE(PressCancel(s));
              }),
              IDCANCEL);
}

// A bitmap to draw one summary line into, and its pixels. It draws in the font that the list
// paints with (the page font its page gave it), so that the label column measured at the list's
// first draw is the one measured here.
class LineCanvas {
  public:
    // A 24-bit row 300 pixels wide takes 900 bytes, a multiple of four, so the DIB rows carry no
    // padding. Pixels then needs exactly 300 × 3 × 16 = 14400 bytes.
    static constexpr int kWidth = 300;
    static constexpr int kHeight = 16;

    explicit LineCanvas(HWND like) {
        HDC screen = GetDC(like);
        dc_ = CreateCompatibleDC(screen);
        bitmap_ = CreateCompatibleBitmap(screen, kWidth, kHeight);
        // The screen DC is needed only to make the compatible DC and bitmap, so it is released at
        // once.
        ReleaseDC(like, screen);
        previous_ = SelectObject(dc_, bitmap_);
        // The list's own font is selected so text is measured and drawn as the list draws it. The
        // old font is kept so the destructor can restore it.
        previousFont_ =
            SelectObject(dc_, reinterpret_cast<HFONT>(SendMessageW(like, WM_GETFONT, 0, 0)));
        RECT all{0, 0, kWidth, kHeight};
        // The canvas starts white, while the expected picture uses the button-face color. The two
        // match only if the draw handler paints its whole rectangle.
        FillRect(dc_, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    }
    ~LineCanvas() {
        // Font and bitmap are selected back out before the bitmap and DC are deleted.
        SelectObject(dc_, previousFont_);
        SelectObject(dc_, previous_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    HDC Dc() const { return dc_; }
    std::vector<uint8_t> Pixels() const {
        BITMAPINFO info{};
        // A negative height asks GetDIBits for top-down rows, uncompressed, at 24 bits per pixel.
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), kWidth, -kHeight, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
        std::vector<uint8_t> pixels(static_cast<size_t>(kWidth) * 3 * kHeight);
        GetDIBits(dc_, bitmap_, 0, kHeight, pixels.data(), &info, DIB_RGB_COLORS);
        return pixels;
    }

  private:
    HDC dc_;
    HBITMAP bitmap_;
    HGDIOBJ previous_;
    HGDIOBJ previousFont_;
};

// Each line shows its label in the first column and its value in the second, whose left edge
// is the widest label's width; further printers show only their value.
TEST_F(UninstallPages, ALineIsItsLabelAndItsValueInTwoColumns) {
    // Because answer 13 detects every model and the first is chosen, two Nexts reach the summary
    // of the first model without touching the model page.
    kvpssup::SetAnswers(
        {{13, {.result = 1}}, {21, {.names = {u"P1", u"P2"}}}, {31, {.names = {u"USB001"}}}});
    struct Case {
        int line;  // in the summary of the first model
        const char16_t* label;
        std::u16string value;
    } cases[] = {
        {1, u"Printer model: ", kModels[0]},
        {2, u"Printer name: ", u"P1"},
        {3, u"", u"P2"},
        {5, u"[Port monitor]", u""},
        {6, u"Port monitor name: ", kMonitors[0]},
        {7, u"Port name: ", u"USB001"},
    };
    EXPECT_EQ(
        Run([&](HWND s) {
            EXPECT_TRUE(PressNext(s));
            EXPECT_TRUE(PressNext(s));
            HWND page = CurrentPage(s);
            HWND list = GetDlgItem(page, setup::kSummaryList);
            for (const auto& c : cases) {
                SCOPED_TRACE(c.line);
                LineCanvas drawn(list);
                DRAWITEMSTRUCT item{ODT_LISTBOX,
                                    setup::kSummaryList,
                                    static_cast<UINT>(c.line),
                                    ODA_DRAWENTIRE,
                                    0,
                                    list,
                                    drawn.Dc(),
                                    RECT{0, 0, LineCanvas::kWidth, LineCanvas::kHeight},
                                    0};
                SendMessageW(page, WM_DRAWITEM, setup::kSummaryList,
                             reinterpret_cast<LPARAM>(&item));
                LineCanvas expected(list);
                LONG column = 0;
                // The value column starts at the widest of these five labels, measured in the
                // list's font. A label that no case draws still sets the column if it is the
                // widest.
                for (const char16_t* label : {u"Printer model: ", u"Printer name: ", u"Port name: ",
                                              u"Port monitor name: ", u"Device driver name: "}) {
                    SIZE size{};
                    GetTextExtentPoint32W(expected.Dc(), label, lstrlenW(label), &size);
                    column = std::max(column, size.cx);
                }
                RECT all{0, 0, LineCanvas::kWidth, LineCanvas::kHeight};
                // The expected line is a button-face background, the label at x 0 and the value at
                // the column, both on the top row.
                FillRect(expected.Dc(), &all, GetSysColorBrush(COLOR_BTNFACE));
                TextOutW(expected.Dc(), 0, 0, c.label, lstrlenW(c.label));
                TextOutW(expected.Dc(), column, 0, c.value.c_str(),
                         static_cast<int>(c.value.size()));
                // The whole pixel buffers are compared, so any stray pixel fails the case.
                EXPECT_TRUE(drawn.Pixels() == expected.Pixels());
            }
            EXPECT_TRUE(PressCancel(s));
        }),
        IDCANCEL);
}

TEST_F(UninstallPages, FinishWaitsUntilNoPrinterIsBusy) {
    // Answer 73 with out set to 1 reports a printer as busy.
    kvpssup::SetAnswers({{13, {.result = 1}}, {21, {.names = {u"P1", u"P2"}}}, {73, {.out = 1}}});
    const std::u16string busy =
        u"Any printer driver is running now.\nDelete printer driver again when after finshed the "
        u"print jobs.";
    EXPECT_EQ(Run([&](HWND s) {
                  EXPECT_TRUE(PressNext(s));
                  EXPECT_TRUE(PressNext(s));
                  kvpssup::ClearCalls();
                  // Finish stops at the first busy printer: there is one call for P1, the busy box
                  // appears, and Finish is still offered.
                  EXPECT_TRUE(PressFinish(s));
                  EXPECT_EQ(Boxes(), std::vector<std::u16string>{busy});
                  EXPECT_EQ(CallsOf(73), (std::vector<std::vector<std::u16string>>{
                                             {u"P1", u"buffer"}}));  // the first busy one
                  EXPECT_TRUE(Offered(s, ID_WIZFINISH));
                  // The new answers repeat the printer names alongside a not-busy answer, so
                  // Finish again has P1 and P2 to check.
                  kvpssup::SetAnswers({{21, {.names = {u"P1", u"P2"}}}, {73, {.out = 0}}});
                  kvpssup::ClearCalls();
                  EXPECT_TRUE(PressFinish(s));
                  EXPECT_EQ(Boxes(), std::vector<std::u16string>{});
                  // Both printers are checked in order, no box appears, and the wizard finishes.
                  EXPECT_EQ(CallsOf(73), (std::vector<std::vector<std::u16string>>{
                                             {u"P1", u"buffer"}, {u"P2", u"buffer"}}));
              }),
              ID_WIZFINISH);
    // The first detected model, chosen by default, is the one stored.
    EXPECT_EQ(sheet_->ModelIndex, 0);
}

}  // namespace
}  // namespace setup_test
