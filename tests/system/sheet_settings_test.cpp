// A card printed with the settings a person chose in the driver's document sheet: the
// application asks DocumentPropertiesW with a prompt, a scripted user sets the Paper page
// against the simulated printer, and the page header of the printed stream carries what was
// chosen.
#include <gtest/gtest.h>
#include <windows.h>
#include <winplat/control/sandbox.h>
#include <winplat/control/scripted_user.h>
#include <winplat/control/user.h>
#include <winplat/paths.h>
#include <winplat/strings.h>
#include <winspool.h>

#include <JobDevmode.h>
#include <SimulatedPrinter.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "PrinterInstall.h"
#include "resources/PaperPageIds.h"

namespace printhost {
namespace {

using namespace winplat::control;

constexpr size_t kHeaderSize = 22;

struct Choice {
    const char* name;
    std::u16string copies, density, tone;
    bool rotate, cutOff, trailEdgeOff;
};

// What the person does on the Paper page once the printer's answers show.
void ChooseOnPaperPage(HWND sheet, const Choice& c) {
    HWND page = CurrentPage(sheet);
    ASSERT_TRUE(WaitUntil(sheet, [page] {
        WCHAR text[8] = {};
        return GetDlgItemTextW(page, ui::kPrintCountText, text, 8) > 0;
    }));
    const std::pair<int, std::u16string> typed[] = {
        {ui::kCopiesEdit, c.copies}, {ui::kDensityEdit, c.density}, {ui::kToneEdit, c.tone}};
    for (const auto& [box, text] : typed) {
        Type(page, box, text);
        Leave(page, box);
    }
    if (c.rotate) Click(page, ui::kRotateBox);
    if (c.cutOff) Click(page, ui::kPaperCutBox);
    if (c.trailEdgeOff) Click(page, ui::kTrailEdgeBox);
    EXPECT_TRUE(PressOk(sheet));
}

// Prints one white card with `devmode` into a file of the sandbox; the file's bytes.
std::vector<uint8_t> PrintCard(const Sandbox& box, const JobDevmode& devmode) {
    HDC dc = CreateDCW(nullptr, kPrinterName, nullptr, &devmode.dmPublic);
    EXPECT_NE(dc, nullptr);
    if (!dc) return {};
    const std::string file = box.Root() + "/card.prn";
    const std::u16string output = winplat::ToWindowsPath(file);
    DOCINFOW doc{};
    doc.cbSize = sizeof doc;
    doc.lpszDocName = u"card";
    doc.lpszOutput = output.c_str();
    EXPECT_GT(StartDocW(dc, &doc), 0);
    EXPECT_GT(StartPage(dc), 0);
    EXPECT_GT(EndPage(dc), 0);
    EXPECT_GT(EndDoc(dc), 0);
    DeleteDC(dc);
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(SheetSettings, ACardCarriesWhatThePersonChoseInTheDocumentSheet) {
    struct Case {
        Choice choice;
        std::vector<uint8_t> header;  // bytes 5, 6 (copies), 12 (density), 13 (tone), 14 (trail
                                      // edge), 15 (rotation), 18 (paper cut off)
        LONG printerDensity, printerTone;
    };
    const Case cases[] = {
        {{"as the printer holds", u"1", u"100", u"100", false, false, false},
         {1, 0, 100, 100, 100, 0, 0},
         100,
         100},
        {{"every setting changed", u"3", u"85", u"40", true, true, true},
         {3, 0, 85, 40, 0, 1, 1},
         85,
         40},
        {{"the most copies, density and tone at their lowest", u"30", u"80", u"0", false, true,
          false},
         {30, 0, 80, 0, 100, 0, 1},
         80,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.choice.name);
        Sandbox box;
        EnsurePrinterInstalled(XV20P_MODULE_DIR);
        HANDLE printer = nullptr;
        ASSERT_TRUE(OpenPrinterW(const_cast<LPWSTR>(kPrinterName), &printer, nullptr));
        JobDevmode devmode{};
        {
            ModalScene modal;
            ExpectModal(ModalKind::kPropertySheet, u"",
                        [&c](HWND sheet) { ChooseOnPaperPage(sheet, c.choice); });
            EXPECT_EQ(DocumentPropertiesW(nullptr, printer, const_cast<LPWSTR>(kPrinterName),
                                          &devmode.dmPublic, nullptr, DM_IN_PROMPT | DM_OUT_BUFFER),
                      IDOK);
            EXPECT_EQ(modal.Failures(), std::vector<std::string>{});
        }
        ClosePrinter(printer);
        const std::vector<uint8_t> out = PrintCard(box, devmode);
        ASSERT_GE(out.size(), kHeaderSize);
        EXPECT_EQ(
            (std::vector<uint8_t>{out[5], out[6], out[12], out[13], out[14], out[15], out[18]}),
            c.header);
        const monitor::SimulatedPrinter state = monitor::LoadSimulatedPrinter(u"USB001");
        EXPECT_EQ(state.values.at("UserDensity"), c.printerDensity);
        EXPECT_EQ(state.values.at("UserToneCoef"), c.printerTone);
    }
}

}  // namespace
}  // namespace printhost
