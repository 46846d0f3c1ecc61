// Printing a card the way an application does, through the real rendering driver, colour
// filter module and libraries, and checking the printer data stream byte by byte at chosen
// places: the header, the page size, and where a drawn block lands for each orientation and
// zoom, banded or not, over several pages and copies.
#include <winplat/control/messages.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "card_printer.h"

namespace {

using namespace system_test;

// One row of the placement table: the orientation and zoom given in the devmode, the drawing
// surface size the driver must report for them, and a surface point paired with the page position
// where the printer must print it.
struct PlacementCase {
    const char* name;
    LONG orientation, zoom;
    int surfaceWidth, surfaceHeight;
    POINT drawn;  // a surface point inside the drawn block
    POINT page;   // where the printer prints it
};

// In the Landscape100 row the surface point (300, 400) lands at page (400, 1379), and 1379 is 1679
// − 300 on the 1680-row page.
const PlacementCase kCases[] = {
    {"Portrait100", DMORIENT_PORTRAIT, 100, 1051, 1680, {300, 400}, {300, 400}},
    {"Landscape100", DMORIENT_LANDSCAPE, 100, 1680, 1051, {300, 400}, {400, 1379}},
    {"Portrait80", DMORIENT_PORTRAIT, 80, 840, 1344, {300, 400}, {405, 568}},
    {"Landscape80", DMORIENT_LANDSCAPE, 80, 1344, 840, {300, 400}, {505, 1211}},
    {"Portrait200Banded", DMORIENT_PORTRAIT, 200, 2102, 3360, {1000, 2000}, {474, 1160}},
    {"Landscape200Banded", DMORIENT_LANDSCAPE, 200, 3360, 2102, {2000, 1000}, {474, 519}},
};

class Placement : public PrintCard, public ::testing::WithParamInterface<PlacementCase> {};

}  // namespace

TEST_P(Placement, ABlockLandsWhereThePrinterExpectsIt) {
    const PlacementCase& c = GetParam();
    const POINT d = c.drawn;
    // Draws a 5×5 block from d − 2 up to d + 3, so the drawn point lies inside it with a margin on
    // every side.
    const std::vector<BYTE> out = Print(Devmode(c.orientation, c.zoom),
                                        {{{d.x - 2, d.y - 2, d.x + 3, d.y + 3}, RGB(200, 30, 60)}});
    EXPECT_EQ(surfaceWidth, c.surfaceWidth);
    EXPECT_EQ(surfaceHeight, c.surfaceHeight);
    // A single page is exactly kPage bytes, with the header at its start.
    ASSERT_EQ(out.size(), kPage);
    // The first 12 bytes are compared as a whole; the byte at index 5 is the copies count, which
    // is 1 here and 2 in the next test.
    const std::vector<BYTE> header(out.begin(), out.begin() + 12);
    EXPECT_EQ(header, (std::vector<BYTE>{0x01, 0x40, 0x12, 0x00, 0x01, 0x01, 0x00, 0x90, 0x06, 0x1A,
                                         0x04, 0x01}));
    // The block's colour must appear at the table's page position, and the pixels four to the
    // right and four below must stay white, so a shifted or stretched block fails.
    EXPECT_EQ(PagePixel(out, 0, c.page.x, c.page.y), (std::vector<BYTE>{200, 30, 60}));
    EXPECT_EQ(PagePixel(out, 0, c.page.x + 4, c.page.y), (std::vector<BYTE>{255, 255, 255}));
    EXPECT_EQ(PagePixel(out, 0, c.page.x, c.page.y + 4), (std::vector<BYTE>{255, 255, 255}));
}

INSTANTIATE_TEST_SUITE_P(Table, Placement, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrintCard, EveryPageCarriesItsHeaderCopiesAndDrawing) {
    // The third Devmode argument sets two copies and Print's last argument asks for three pages,
    // each covered edge to edge by one colour.
    const std::vector<BYTE> out =
        Print(Devmode(DMORIENT_PORTRAIT, 100, 2), {{{0, 0, 1051, 1680}, RGB(10, 20, 30)}}, 3);
    ASSERT_EQ(out.size(), 3 * kPage);
    for (size_t page = 0; page < 3; ++page) {
        EXPECT_EQ(out[page * kPage], 0x01);
        EXPECT_EQ(out[page * kPage + 5], 2) << "copies of page " << page;
        EXPECT_EQ(PagePixel(out, page, 0, 0), (std::vector<BYTE>{10, 20, 30}));
        EXPECT_EQ(PagePixel(out, page, 1049, 1679), (std::vector<BYTE>{10, 20, 30}));
    }
}

namespace {

constexpr char16_t kErrorLog[] = u"C:\\Windows\\System32\\spool\\drivers\\x64\\3\\Q417ERR.log";

}  // namespace

// Without the resize library, each page must show a file error, write only its header, and write
// no error log.
TEST_F(PrintCard, WithoutTheResizeLibraryEveryPageIsItsHeaderAlone) {
    winplat::control::Sandbox fresh;
    Install({"GD7XV20P.dll", "CFXV20P.dll", "CMXV20P.dll", "IPXV20P.dll"});
    // Drains earlier messages so that the count below covers only this print.
    winplat::control::TakeShownMessages();
    const std::vector<BYTE> out = Print(Devmode(DMORIENT_PORTRAIT, 100), {}, 2);
    EXPECT_EQ(out.size(), 2 * kHeader);
    EXPECT_EQ(out[kHeader], 0x01);  // the second header follows the first directly
    EXPECT_FALSE(std::filesystem::exists(fresh.HostPath(kErrorLog)));
    size_t shown = 0;
    for (const auto& m : winplat::control::TakeShownMessages())
        shown += m.text == u"Printer driver : File error";
    EXPECT_EQ(shown, 2u);
}

TEST_F(PrintCard, FilterSettingsOfAnotherSizeLoseThePageAndAreLogged) {
    const std::vector<BYTE> out = Print(Devmode(DMORIENT_PORTRAIT, 100, 1, 100), {});
    EXPECT_EQ(out.size(), kHeader);
    std::ifstream log(box.HostPath(kErrorLog), std::ios::binary);
    std::vector<char> record((std::istreambuf_iterator<char>(log)), {});
    ASSERT_EQ(record.size(), 256u);
    std::string code;
    // The record is read as two-byte characters, and byte 2·i is the first byte of character i, so
    // characters 20 to 25 give the six-digit code.
    for (size_t i = 20; i < 26; ++i) code += record[2 * i];
    EXPECT_EQ(code, "001006");
}
