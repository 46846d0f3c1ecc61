// Fonts by face name: the faces that Windows' dialogs name are drawn by their installed
// substitutes, at the LOGFONT's height, and the text calls answer from the font that draws.
#include <gtest/gtest.h>
#include <windows.h>
#include <winplat/control/gdi.h>

#include <string>

namespace {

HFONT Font(const char16_t* face, LONG height, LONG weight = FW_NORMAL, bool italic = false) {
    LOGFONTW lf{};
    lf.lfHeight = height;
    lf.lfWeight = weight;
    lf.lfItalic = italic;
    lstrcpynW(lf.lfFaceName, face, LF_FACESIZE);
    return CreateFontIndirectW(&lf);
}

// A memory DC with a font selected, for the text calls.
struct FontDc {
    explicit FontDc(HFONT f) : font(f), dc(CreateCompatibleDC(nullptr)) { SelectObject(dc, font); }
    ~FontDc() {
        DeleteDC(dc);
        DeleteObject(font);
    }
    HFONT font;
    HDC dc;
};

TEST(Fonts, WindowsFacesAreDrawnByTheirSubstitutes) {
    struct Case {
        const char16_t* face;
        LONG weight;
        bool italic;
        const char* family;
    } cases[] = {
        {u"Arial", FW_NORMAL, false, "Liberation Sans"},
        {u"arial", FW_BOLD, true, "Liberation Sans"},
        {u"MS Sans Serif", FW_NORMAL, false, "Carlito"},
        {u"MS UI Gothic", FW_NORMAL, false, "IPAPGothic"},
        {u"DejaVu Serif", FW_NORMAL, false, "DejaVu Serif"},
    };
    for (const Case& c : cases) {
        HFONT font = Font(c.face, -11, c.weight, c.italic);
        EXPECT_EQ(winplat::control::FontFamily(font), c.family);
        DeleteObject(font);
    }
    EXPECT_EQ(winplat::control::FontFamily(reinterpret_cast<HFONT>(GetStockObject(WHITE_BRUSH))),
              "");
}

// A negative height is the em, a positive one the cell; the metrics and extents are the
// resolved face's (Liberation Sans has Arial's widths: "Arial" 8 points is 6 x 12 dialog units).
TEST(Fonts, MetricsAndExtentsComeFromTheFontThatDraws) {
    FontDc arial(Font(u"Arial", -11));
    TEXTMETRICW tm{};
    ASSERT_TRUE(GetTextMetricsW(arial.dc, &tm));
    EXPECT_EQ(tm.tmAscent, 10);
    EXPECT_EQ(tm.tmDescent, 2);
    EXPECT_EQ(tm.tmHeight, 12);
    EXPECT_EQ(tm.tmInternalLeading, 1);
    EXPECT_EQ(tm.tmWeight, FW_NORMAL);
    EXPECT_EQ(tm.tmPitchAndFamily & TMPF_FIXED_PITCH, TMPF_FIXED_PITCH);  // proportional
    SIZE letters{};
    ASSERT_TRUE(GetTextExtentPoint32W(
        arial.dc, u"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ", 52, &letters));
    EXPECT_EQ((letters.cx / 26 + 1) / 2, 6);
    EXPECT_EQ(letters.cy, 12);
    SIZE ii{}, ww{};
    GetTextExtentPoint32W(arial.dc, u"iiii", 4, &ii);
    GetTextExtentPoint32W(arial.dc, u"WWWW", 4, &ww);
    EXPECT_LT(2 * ii.cx, ww.cx);

    FontDc cell(Font(u"Arial", 12));
    ASSERT_TRUE(GetTextMetricsW(cell.dc, &tm));
    EXPECT_EQ(tm.tmHeight, 12);
    FontDc bigger(Font(u"Arial", -24));
    ASSERT_TRUE(GetTextMetricsW(bigger.dc, &tm));
    EXPECT_EQ(tm.tmHeight, 27);

    FontDc gothic(Font(u"MS UI Gothic", 12));
    ASSERT_TRUE(GetTextMetricsW(gothic.dc, &tm));
    EXPECT_EQ(tm.tmHeight, 12);
    SIZE kana{};
    ASSERT_TRUE(GetTextExtentPoint32W(gothic.dc, u"\u30d7\u30ea\u30f3\u30bf", 4, &kana));
    EXPECT_GT(kana.cx, 4 * 6);  // the face has the kana: full-width glyphs, not empty boxes
}

TEST(Fonts, GetObjectDescribesTheFontAsCreated) {
    HFONT font = Font(u"MS UI Gothic", 12, FW_BOLD);
    LOGFONTW lf{};
    EXPECT_EQ(GetObjectW(font, 0, nullptr), static_cast<int>(sizeof lf));
    ASSERT_EQ(GetObjectW(font, sizeof lf, &lf), static_cast<int>(sizeof lf));
    EXPECT_EQ(std::u16string(lf.lfFaceName), u"MS UI Gothic");
    EXPECT_EQ(lf.lfHeight, 12);
    EXPECT_EQ(lf.lfWeight, FW_BOLD);
    DeleteObject(font);
}

TEST(Fonts, TextCallsRefuseWhatIsNoDc) {
    TEXTMETRICW tm{};
    EXPECT_FALSE(GetTextMetricsW(reinterpret_cast<HDC>(0x1234), &tm));
    HDC dc = CreateCompatibleDC(nullptr);
    EXPECT_FALSE(GetTextMetricsW(dc, nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    DeleteDC(dc);
}

}  // namespace
