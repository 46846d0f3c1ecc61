/*
 * Checks the engine's surface and palette services against the sizes, errors and state the driver
 * code depends on. Bitmaps are checked for stride, row order, zeroed bits and rejected shapes;
 * device surfaces for the records they carry. The tests also cover erasing a clipped rectangle and
 * palette modes. The winplat::control hooks let a test look inside a surface, count calls and make
 * a chosen service fail for a set window of calls. The fixture clears any injected fault after
 * each test.
 */
#include <gtest/gtest.h>
#include <winddi.h>
#include <windows.h>
#include <winplat/control/gdi.h>

#include <functional>
#include <vector>

namespace {

using winplat::control::EngineCall;

class Surfaces : public ::testing::Test {
  protected:
    // Faults and call counts would otherwise carry into the next test and fail services it never
    // meant to fail.
    void TearDown() override { winplat::control::ClearEngineFaults(); }
};

TEST_F(Surfaces, BitmapHonoursStrideAndRowOrder) {
    // Five pixels of three bytes give 15 bytes a row, padded to a stride of 20. So cjBits is 20 x
    // 3 = 60 and, top-down, row 0 starts at pvBits.
    HBITMAP top = EngCreateBitmap({5, 3}, 20, BMF_24BPP, BMF_TOPDOWN, nullptr);
    // Bottom-up with stride 16, the first scan line is the last row in memory: pvScan0 is pvBits +
    // 2 x 16 = 32 and lDelta is negative.
    HBITMAP bottom = EngCreateBitmap({5, 3}, 16, BMF_24BPP, 0, nullptr);
    ASSERT_TRUE(top && bottom);
    SURFOBJ* t = EngLockSurface(reinterpret_cast<HSURF>(top));
    SURFOBJ* b = EngLockSurface(reinterpret_cast<HSURF>(bottom));
    ASSERT_TRUE(t && b);
    EXPECT_EQ(t->pvScan0, t->pvBits);
    EXPECT_EQ(t->lDelta, 20);
    EXPECT_EQ(t->cjBits, 60u);
    EXPECT_EQ(t->iType, STYPE_BITMAP);
    EXPECT_EQ(t->fjBitmap & BMF_TOPDOWN, BMF_TOPDOWN);
    EXPECT_EQ(b->pvScan0, static_cast<BYTE*>(b->pvBits) + 32);
    EXPECT_EQ(b->lDelta, -16);
    const BYTE* bits = static_cast<const BYTE*>(t->pvBits);
    // Bits the engine allocates itself are expected to start as all zero.
    EXPECT_EQ(std::vector<BYTE>(bits, bits + 60), std::vector<BYTE>(60, 0));
    EngUnlockSurface(t);
    EngUnlockSurface(b);
    EXPECT_TRUE(EngDeleteSurface(reinterpret_cast<HSURF>(top)));
    EXPECT_TRUE(EngDeleteSurface(reinterpret_cast<HSURF>(bottom)));
}

TEST_F(Surfaces, BitmapOnCallersPixels) {
    std::vector<BYTE> pixels(2 * 8, 7);
    // Two rows of 8 bytes hold 2 pixels of 3 bytes each plus padding; the engine is expected to
    // use this buffer in place.
    HBITMAP h = EngCreateBitmap({2, 2}, 8, BMF_24BPP, BMF_TOPDOWN, pixels.data());
    ASSERT_NE(h, nullptr);
    SURFOBJ* so = EngLockSurface(reinterpret_cast<HSURF>(h));
    EXPECT_EQ(so->pvScan0, pixels.data());
    // Creating a bitmap over caller memory must not clear it, unlike the engine's own allocation
    // above.
    EXPECT_EQ(pixels[0], 7);  // the caller's bytes stay as they were
    EngUnlockSurface(so);
    EngDeleteSurface(reinterpret_cast<HSURF>(h));
}

TEST_F(Surfaces, BitmapRefusesBadShapes) {
    struct Case {
        SIZEL size;
        LONG stride;
        ULONG format;
    };
    // Each case is refused: zero width, zero height, and a stride of 11 below the 12 bytes four
    // pixels need. Also refused are a negative stride, an unknown format and a negative width.
    for (const Case& c :
         {Case{{0, 4}, 12, BMF_24BPP}, Case{{4, 0}, 12, BMF_24BPP}, Case{{4, 4}, 11, BMF_24BPP},
          Case{{4, 4}, -12, BMF_24BPP}, Case{{4, 4}, 16, 99}, Case{{-1, 4}, 16, BMF_8BPP}}) {
        // Clearing first proves that the failing call itself set the error.
        SetLastError(0);
        EXPECT_EQ(EngCreateBitmap(c.size, c.stride, c.format, BMF_TOPDOWN, nullptr), nullptr)
            << c.size.cx << "x" << c.size.cy << " stride " << c.stride;
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    }
    // More than the engine's 32-bit size field can describe.
    EXPECT_EQ(EngCreateBitmap({70000, 70000}, 210000, BMF_24BPP, 0, nullptr), nullptr);
    // 210000 x 70000 is about 14.7 billion bytes, past what 32 bits hold, so this fails as out of
    // memory rather than as a bad parameter.
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_ENOUGH_MEMORY));
}

TEST_F(Surfaces, DeviceSurfaceTakesTheDriverRecordOfItsDevice) {
    // Any address serves as the driver's PDEV record; the test only checks that the engine hands
    // the same pointer back.
    int record = 0;
    DHPDEV pdev = reinterpret_cast<DHPDEV>(&record);
    HDEV hdev = winplat::control::CreateEngineDevice(pdev);
    HSURF dev = EngCreateDeviceSurface(reinterpret_cast<DHSURF>(pdev), {100, 50}, BMF_24BPP);
    ASSERT_NE(dev, nullptr);
    // Only an HDEV made by CreateEngineDevice is accepted here; the hook flags are kept and read
    // back through InspectSurface.
    ASSERT_TRUE(EngAssociateSurface(dev, hdev, HOOK_BITBLT | HOOK_TEXTOUT));
    SURFOBJ* so = EngLockSurface(dev);
    ASSERT_NE(so, nullptr);
    EXPECT_EQ(so->dhpdev, pdev);
    EXPECT_EQ(so->hdev, hdev);
    EXPECT_EQ(so->dhsurf, reinterpret_cast<DHSURF>(pdev));
    EXPECT_EQ(so->iType, STYPE_DEVICE);
    EXPECT_EQ(so->pvBits, nullptr);
    EXPECT_EQ(so->sizlBitmap.cx, 100);

    auto state = winplat::control::InspectSurface(dev);
    EXPECT_TRUE(state.device);
    EXPECT_FALSE(state.banding);
    EXPECT_EQ(state.hooks, static_cast<FLONG>(HOOK_BITBLT | HOOK_TEXTOUT));
    // One EngLockSurface is outstanding, so the lock count is 1 until the unlock below.
    EXPECT_EQ(state.locks, 1u);
    EXPECT_TRUE(EngMarkBandingSurface(dev));
    EXPECT_TRUE(winplat::control::InspectSurface(dev).banding);
    EngUnlockSurface(so);
    EXPECT_EQ(winplat::control::InspectSurface(dev).locks, 0u);

    // An unknown device or surface is refused.
    EXPECT_FALSE(EngAssociateSurface(dev, reinterpret_cast<HDEV>(&record), 0));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    EXPECT_TRUE(EngDeleteSurface(dev));
    // A second delete of the same handle fails, and every later call on it is refused.
    EXPECT_FALSE(EngDeleteSurface(dev));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    EXPECT_EQ(EngLockSurface(dev), nullptr);
    EXPECT_FALSE(EngMarkBandingSurface(dev));
    EXPECT_FALSE(winplat::control::InspectSurface(dev).exists);
    winplat::control::DeleteEngineDevice(hdev);
}

TEST_F(Surfaces, EraseFillsTheClippedRectangle) {
    HBITMAP h = EngCreateBitmap({4, 3}, 12, BMF_24BPP, BMF_TOPDOWN, nullptr);
    SURFOBJ* so = EngLockSurface(reinterpret_cast<HSURF>(h));
    // The bitmap is 4 x 3, so the erase is clipped to columns 2..3 and rows 1..2.
    RECTL rect{2, 1, 9, 9};  // reaches beyond the bitmap
    ASSERT_TRUE(EngEraseSurface(so, &rect, 0xFFFFFFFF));
    RECTL one{0, 0, 1, 1};
    // The colour is stored low byte first, so 0x00332211 becomes bytes 0x11, 0x22, 0x33 at the
    // first pixel.
    ASSERT_TRUE(EngEraseSurface(so, &one, 0x00332211));
    const BYTE* p = static_cast<const BYTE*>(so->pvBits);
    EXPECT_EQ(p[0], 0x11);
    EXPECT_EQ(p[1], 0x22);
    EXPECT_EQ(p[2], 0x33);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) {
            if (y == 0 && x == 0) continue;
            BYTE expected = (x >= 2 && y >= 1) ? 0xFF : 0x00;
            // With a stride of 12, pixel (x, y) channel c sits at 12y + 3x + c.
            for (int c = 0; c < 3; ++c) EXPECT_EQ(p[12 * y + 3 * x + c], expected) << x << "," << y;
        }
    // A null rectangle is refused rather than taken as the whole surface.
    EXPECT_FALSE(EngEraseSurface(so, nullptr, 0));
    EngUnlockSurface(so);
    EngDeleteSurface(reinterpret_cast<HSURF>(h));
}

TEST_F(Surfaces, PalettesKeepTheirMode) {
    // The live count before and after shows that every palette created here is released.
    size_t before = winplat::control::LivePalettes();
    HPALETTE rgb = EngCreatePalette(PAL_RGB, 0, nullptr, 0, 0, 0);
    ULONG colors[2] = {0, 0xFFFFFF};
    HPALETTE indexed = EngCreatePalette(PAL_INDEXED, 2, colors, 0, 0, 0);
    ASSERT_TRUE(rgb && indexed);
    EXPECT_EQ(winplat::control::PaletteMode(rgb), static_cast<ULONG>(PAL_RGB));
    EXPECT_EQ(winplat::control::PaletteMode(indexed), static_cast<ULONG>(PAL_INDEXED));
    // An indexed palette needs its colour table, so a null table is refused.
    EXPECT_EQ(EngCreatePalette(PAL_INDEXED, 2, nullptr, 0, 0, 0), nullptr);
    EXPECT_EQ(EngCreatePalette(0x40, 0, nullptr, 0, 0, 0), nullptr);
    EXPECT_TRUE(EngDeletePalette(rgb));
    EXPECT_TRUE(EngDeletePalette(indexed));
    // Deleting an already deleted palette fails.
    EXPECT_FALSE(EngDeletePalette(rgb));
    EXPECT_EQ(winplat::control::LivePalettes(), before);
}

// Each service fails on demand, after the calls it was told to let pass, and then works again.
TEST_F(Surfaces, EveryServiceFailsOnDemand) {
    // A device and surfaces shared by all cases. The bitmap stays locked so EraseSurface has a
    // SURFOBJ to work on.
    HDEV hdev = winplat::control::CreateEngineDevice();
    HSURF spare = EngCreateDeviceSurface(nullptr, {8, 8}, BMF_24BPP);
    HBITMAP bitmap = EngCreateBitmap({8, 8}, 24, BMF_24BPP, BMF_TOPDOWN, nullptr);
    SURFOBJ* locked = EngLockSurface(reinterpret_cast<HSURF>(bitmap));
    RECTL all{0, 0, 8, 8};
    struct Case {
        EngineCall call;
        std::function<bool()> succeeds;
    };
    // Objects that survive a case are gathered here and released after faults are cleared.
    std::vector<HSURF> made;
    std::vector<HPALETTE> palettes;
    std::vector<Case> cases = {
        {EngineCall::CreateBitmap,
         [&] {
             HBITMAP h = EngCreateBitmap({8, 8}, 24, BMF_24BPP, 0, nullptr);
             if (h) made.push_back(reinterpret_cast<HSURF>(h));
             return h != nullptr;
         }},
        {EngineCall::CreateDeviceSurface,
         [&] {
             HSURF h = EngCreateDeviceSurface(nullptr, {8, 8}, BMF_24BPP);
             if (h) made.push_back(h);
             return h != nullptr;
         }},
        {EngineCall::AssociateSurface, [&] { return EngAssociateSurface(spare, hdev, 0) != 0; }},
        {EngineCall::LockSurface,
         [&] {
             SURFOBJ* so = EngLockSurface(spare);
             if (so) EngUnlockSurface(so);
             return so != nullptr;
         }},
        {EngineCall::MarkBandingSurface, [&] { return EngMarkBandingSurface(spare) != 0; }},
        {EngineCall::EraseSurface, [&] { return EngEraseSurface(locked, &all, 0) != 0; }},
        {EngineCall::DeleteSurface,
         [&] {
             // Each attempt deletes a fresh surface; one whose delete was failed on purpose is
             // kept for cleanup.
             HSURF h = EngCreateDeviceSurface(nullptr, {8, 8}, BMF_24BPP);
             bool ok = EngDeleteSurface(h);
             if (!ok) made.push_back(h);
             return ok;
         }},
        {EngineCall::CreatePalette,
         [&] {
             HPALETTE p = EngCreatePalette(PAL_RGB, 0, nullptr, 0, 0, 0);
             if (p) palettes.push_back(p);
             return p != nullptr;
         }},
        {EngineCall::DeletePalette,
         [&] {
             HPALETTE p = EngCreatePalette(PAL_RGB, 0, nullptr, 0, 0, 0);
             bool ok = EngDeletePalette(p);
             if (!ok) palettes.push_back(p);
             return ok;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.call));
        // Resetting per case also zeroes the call counts. The CreateBitmap at the top would
        // otherwise make that case's count 5 rather than 4.
        winplat::control::ClearEngineFaults();
        // As the checks below show, this lets one call pass and then fails the next two.
        winplat::control::FailEngineCall(c.call, 1, 2);
        EXPECT_TRUE(c.succeeds());
        // Cleared so that the failing call is shown to report ERROR_NOT_ENOUGH_MEMORY itself.
        SetLastError(0);
        EXPECT_FALSE(c.succeeds());
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_ENOUGH_MEMORY));
        EXPECT_FALSE(c.succeeds());
        EXPECT_TRUE(c.succeeds());
        // Four attempts were counted, including the two that were made to fail.
        EXPECT_EQ(winplat::control::EngineCallCount(c.call), 4u);
    }
    // Faults are cleared before cleanup so the releasing calls are not failed too.
    winplat::control::ClearEngineFaults();
    for (HSURF h : made) EngDeleteSurface(h);
    for (HPALETTE p : palettes) EngDeletePalette(p);
    EngUnlockSurface(locked);
    EngDeleteSurface(reinterpret_cast<HSURF>(bitmap));
    EngDeleteSurface(spare);
    winplat::control::DeleteEngineDevice(hdev);
}

}  // namespace
