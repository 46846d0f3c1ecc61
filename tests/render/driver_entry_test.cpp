// The module's entry points, the hook table and the device-record check that every hook makes.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "Hooks.h"
#include "Pdev.h"

namespace render {

// DrvEnableDriver refuses an engine version of 0x30100, and a DRVENABLEDATA one byte short, with
// ERROR_BAD_DRIVER_LEVEL. Repeated successful calls return the same 34-entry table.
TEST(DriverEntry, EnableDriverChecksEngineVersionAndRecordSize) {
    DRVENABLEDATA data{};
    SetLastError(0);
    EXPECT_FALSE(DrvEnableDriver(0x30100, sizeof data, &data));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_BAD_DRIVER_LEVEL));
    SetLastError(0);
    EXPECT_FALSE(DrvEnableDriver(0x30101, sizeof data - 1, &data));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_BAD_DRIVER_LEVEL));

    for (int repeat = 0; repeat < 2; ++repeat) {
        ASSERT_TRUE(DrvEnableDriver(0x30101, sizeof data, &data));
        EXPECT_EQ(data.iDriverVersion, 0x30101u);
        ASSERT_EQ(data.c, 34u);
        EXPECT_EQ(data.pdrvfn[0].iFunc, 8u);
        EXPECT_EQ(data.pdrvfn[33].iFunc, 24u);
    }
}

// The function indexes must come in exactly this order. Entries 15 and 16 point at the same
// function as entry 0, DrvDisableDriver.
TEST(DriverEntry, HookTableOrderAndTheSharedEmptyFunction) {
    const ULONG order[] = {8,  0,  7,  1,  2,  3,  4,  18, 20, 19, 71, 68, 70, 69, 74, 38, 88,
                           23, 37, 17, 15, 16, 31, 14, 35, 33, 32, 34, 57, 58, 26, 27, 28, 24};
    for (ULONG i = 0; i < kHookCount; ++i) {
        EXPECT_EQ(kHookTable[i].iFunc, order[i]) << "entry " << i;
        EXPECT_NE(kHookTable[i].pfn, nullptr);
    }
    EXPECT_EQ(kHookTable[0].pfn, reinterpret_cast<PFN>(DrvDisableDriver));
    EXPECT_EQ(kHookTable[15].pfn, kHookTable[0].pfn);
    EXPECT_EQ(kHookTable[16].pfn, kHookTable[0].pfn);
}

// The user-mode answer needs 4 bytes. With 3, the call fails with ERROR_INSUFFICIENT_BUFFER yet
// still reports 4, and a null buffer also fails. An unknown query fails with
// ERROR_INVALID_PARAMETER and leaves needed alone.
TEST(DriverEntry, QueryDriverInfoAnswersUserMode) {
    DWORD needed = 99;
    DWORD answer = 0;
    SetLastError(0);
    EXPECT_FALSE(DrvQueryDriverInfo(DRVQUERY_USERMODE, &answer, 3, &needed));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    EXPECT_EQ(needed, 4u);
    EXPECT_FALSE(DrvQueryDriverInfo(DRVQUERY_USERMODE, nullptr, 4, &needed));

    EXPECT_TRUE(DrvQueryDriverInfo(DRVQUERY_USERMODE, &answer, 4, &needed));
    EXPECT_EQ(answer, static_cast<DWORD>(TRUE));
    EXPECT_TRUE(DrvQueryDriverInfo(DRVQUERY_USERMODE, &answer, 4, nullptr));  // no size asked

    needed = 99;
    SetLastError(0);
    EXPECT_FALSE(DrvQueryDriverInfo(2, &answer, 4, &needed));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(needed, 99u);
}

// A zeroed PDEV with both marks and its own size passes the check. Flipping one bit in the leading
// mark, the size or either of the last two bytes fails it. Each flip is undone before the next, so
// every field is tested alone, and the final check confirms the record was restored.
TEST(DeviceRecordCheck, WantsBothMarksAndTheRecordSize) {
    auto record = std::make_unique<PDEV>();
    std::memset(record.get(), 0, sizeof(PDEV));
    record->leadingMark = kPdevMark;
    record->size = sizeof(PDEV);
    record->tail.trailingMark = kPdevMark;
    EXPECT_TRUE(IsValidPdev(record.get()));
    EXPECT_FALSE(IsValidPdev(nullptr));

    auto* bytes = reinterpret_cast<BYTE*>(record.get());
    struct Damage {
        size_t offset;
        const char* what;
    };
    for (const Damage d : {Damage{0, "leading mark"}, Damage{4, "size"},
                           Damage{sizeof(PDEV) - 1, "trailing mark, last byte"},
                           Damage{sizeof(PDEV) - 2, "trailing mark, first byte"}}) {
        bytes[d.offset] ^= 0x01;
        EXPECT_FALSE(IsValidPdev(record.get())) << d.what;
        bytes[d.offset] ^= 0x01;
    }
    EXPECT_TRUE(IsValidPdev(record.get()));
}

}  // namespace render
