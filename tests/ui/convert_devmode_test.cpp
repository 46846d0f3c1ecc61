// DEVMODE conversion, mode by mode and size by size.
#include <winplat/control/memory.h>

#include <optional>

#include "ui_driver.h"

namespace ui_test {
namespace {

using ConvertDevmode = UiDriver;

// The driver's full DEVMODE size; a conversion always reports this many bytes as needed.
constexpr LONG kDevmodeBytes = 6056;

// `needed` is the size going in and `neededAfter` the size coming out; `error` is checked only
// when `result` is FALSE.
struct ConvertCase {
    const char* name;
    DWORD mode;
    bool input;
    bool output;
    std::optional<LONG> needed;  // none: no size pointer
    BOOL result;
    DWORD error;  // checked when the call fails
    LONG neededAfter;
};

// CDM_CONVERT needs input, output and room for at least 6056 bytes. A larger size is reset to
// 6056, and a smaller one such as 100 or 6055 is kept and refused. CDM_DRIVER_DEFAULT takes no
// input; size 0 or no output reports 6056 with ERROR_INSUFFICIENT_BUFFER. CDM_CONVERT351, no mode
// and both modes are invalid.
TEST_F(ConvertDevmode, EachModeAndSize) {
    const ConvertCase cases[] = {
        {"convert", CDM_CONVERT, true, true, kDevmodeBytes, TRUE, 0, kDevmodeBytes},
        {"convert, large buffer", CDM_CONVERT, true, true, 100000, TRUE, 0, kDevmodeBytes},
        {"convert, small buffer keeps the size", CDM_CONVERT, true, true, 100, FALSE,
         ERROR_INSUFFICIENT_BUFFER, 100},
        {"convert, one byte short", CDM_CONVERT, true, true, kDevmodeBytes - 1, FALSE,
         ERROR_INSUFFICIENT_BUFFER, kDevmodeBytes - 1},
        {"convert without input", CDM_CONVERT, false, true, kDevmodeBytes, FALSE,
         ERROR_INVALID_PARAMETER, kDevmodeBytes},
        {"convert without output", CDM_CONVERT, true, false, kDevmodeBytes, FALSE,
         ERROR_INVALID_PARAMETER, kDevmodeBytes},
        {"convert without size", CDM_CONVERT, true, true, std::nullopt, FALSE,
         ERROR_INVALID_PARAMETER, 0},
        {"default", CDM_DRIVER_DEFAULT, false, true, kDevmodeBytes, TRUE, 0, kDevmodeBytes},
        {"default, size 0 asks the size", CDM_DRIVER_DEFAULT, false, true, 0, FALSE,
         ERROR_INSUFFICIENT_BUFFER, kDevmodeBytes},
        {"default without output asks the size", CDM_DRIVER_DEFAULT, false, false, kDevmodeBytes,
         FALSE, ERROR_INSUFFICIENT_BUFFER, kDevmodeBytes},
        {"default without size", CDM_DRIVER_DEFAULT, false, true, std::nullopt, FALSE,
         ERROR_INVALID_PARAMETER, 0},
        {"3.51 conversion", CDM_CONVERT351, true, true, kDevmodeBytes, FALSE,
         ERROR_INVALID_PARAMETER, kDevmodeBytes},
        {"no mode", 0, true, true, kDevmodeBytes, FALSE, ERROR_INVALID_PARAMETER, kDevmodeBytes},
        {"both modes", CDM_CONVERT | CDM_DRIVER_DEFAULT, true, true, kDevmodeBytes, FALSE,
         ERROR_INVALID_PARAMETER, kDevmodeBytes},
    };
    for (const ConvertCase& c : cases) {
        SCOPED_TRACE(c.name);
        JobDevmode input = Devmode();
        // Sixteen extra bytes past the DEVMODE carry 0xCD, so a write beyond 6056 bytes would
        // show.
        std::vector<BYTE> output(kDevmodeBytes + 16, 0xCD);
        // Zero serves only as a placeholder when the case passes no size pointer.
        LONG needed = c.needed.value_or(0);
        // Clearing the error first stops a code left by an earlier case from passing the check.
        SetLastError(0);
        BOOL result =
            api.convertDevMode(const_cast<LPWSTR>(kPrinter), c.input ? &input.dmPublic : nullptr,
                               c.output ? reinterpret_cast<PDEVMODEW>(output.data()) : nullptr,
                               c.needed ? &needed : nullptr, c.mode);
        EXPECT_EQ(result, c.result);
        if (!result) {
            EXPECT_EQ(GetLastError(), c.error);
        }
        if (c.needed) {
            EXPECT_EQ(needed, c.neededAfter);
        }
        // Nothing is written beyond the driver's DEVMODE, nor anything at all on failure.
        EXPECT_EQ(output[kDevmodeBytes], 0xCD);
        if (!result) {
            EXPECT_EQ(output[0], 0xCD);
        }
    }
}

// The result keeps the stored zoom 150 and takes landscape from the foreign public fields.
// dmDriverExtra becomes 5836, which is 6056 minus the 220-byte public part.
TEST_F(ConvertDevmode, ConvertMergesTheCallersSettingsIntoThePrintersOwn) {
    JobDevmode stored = Devmode([](JobDevmode& r) { r.dmPrivate.zoom = 150; });
    Install({}, &stored);
    DEVMODEW foreign{};  // another driver's public DEVMODE asking for landscape
    foreign.dmSpecVersion = 0x401;
    foreign.dmSize = sizeof foreign;
    foreign.dmFields = DM_ORIENTATION;
    foreign.dmOrientation = DMORIENT_LANDSCAPE;
    JobDevmode out{};
    LONG needed = kDevmodeBytes;
    ASSERT_TRUE(api.convertDevMode(const_cast<LPWSTR>(kPrinter), &foreign, &out.dmPublic, &needed,
                                   CDM_CONVERT));
    EXPECT_EQ(out.dmPrivate.zoom, 150);
    EXPECT_EQ(out.dmPrivate.orientation, DMORIENT_LANDSCAPE);
    EXPECT_EQ(out.dmPublic.dmDriverExtra, 5836);
    EXPECT_EQ(out.dmPrivate.signature, kDevmodeSignature);
}

// CDM_DRIVER_DEFAULT ignores input and returns the stored settings byte for byte.
TEST_F(ConvertDevmode, DriverDefaultIsThePrintersCurrentSettings) {
    JobDevmode stored = Devmode([](JobDevmode& r) {
        r.dmPrivate.zoom = 250;
        r.dmPrivate.copies = 7;
    });
    Install({}, &stored);
    JobDevmode out{};
    LONG needed = kDevmodeBytes;
    ASSERT_TRUE(api.convertDevMode(const_cast<LPWSTR>(kPrinter), nullptr, &out.dmPublic, &needed,
                                   CDM_DRIVER_DEFAULT));
    EXPECT_EQ(Bytes(&out, kDevmodeBytes), Bytes(&stored, kDevmodeBytes));
}

// Both an unknown name and a null name are reported as ERROR_INVALID_PARAMETER, in both modes.
TEST_F(ConvertDevmode, APrinterThatCannotBeOpenedIsAnInvalidParameter) {
    JobDevmode input = Devmode(), out{};
    for (DWORD mode : {CDM_CONVERT, CDM_DRIVER_DEFAULT}) {
        LONG needed = kDevmodeBytes;
        EXPECT_FALSE(api.convertDevMode(const_cast<LPWSTR>(u"No such printer"), &input.dmPublic,
                                        &out.dmPublic, &needed, mode));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
        EXPECT_FALSE(api.convertDevMode(nullptr, &input.dmPublic, &out.dmPublic, &needed, mode));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    }
}

// With every allocation failing, both modes fail and set the size to 0. Refusals for a small
// buffer, by contrast, keep the caller's size.
TEST_F(ConvertDevmode, AFailedConversionReportsSizeZero) {
    JobDevmode input = Devmode(), out{};
    for (DWORD mode : {CDM_CONVERT, CDM_DRIVER_DEFAULT}) {
        LONG needed = kDevmodeBytes;
        winplat::control::AllocationFailure fail(winplat::control::kEveryAllocation);
        EXPECT_FALSE(api.convertDevMode(const_cast<LPWSTR>(kPrinter), &input.dmPublic,
                                        &out.dmPublic, &needed, mode));
        EXPECT_EQ(needed, 0);
    }
}

}  // namespace
}  // namespace ui_test
