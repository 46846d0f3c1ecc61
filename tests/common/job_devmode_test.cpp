/*
 * Checks the driver's job settings record, a public DEVMODEW followed by private fields and
 * tables, against byte-exact expectations. The default record from BuildDefaultDevmode is compared
 * with a golden image written field by field through Bytes. FillPublicDevmode is checked to
 * rebuild the public part from private fields and model tables. CheckDevmodeBits and the two
 * validators get buffers with one field changed at a time.
 */
#include <gtest/gtest.h>

#include <winplat/strings.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "DevmodeDefaults.h"
#include "DevmodeValidation.h"
#include "JobDevmode.h"
#include "debug_log.h"

namespace common {

namespace {

// Builds a little-endian byte image by offset, so the golden record does not depend on the
// struct's declared layout.
class Bytes {
  public:
    explicit Bytes(size_t size) : bytes_(size, 0) {}
    void Put16(size_t at, uint16_t v) { Put(at, v, 2); }
    void Put32(size_t at, uint32_t v) { Put(at, v, 4); }
    void PutText(size_t at, std::u16string_view text) {
        for (char16_t c : text) Put16(at, c), at += 2;
    }
    const std::vector<BYTE>& Get() const { return bytes_; }

  private:
    void Put(size_t at, uint32_t v, int width) {
        // Writes the lowest byte first: Put32(at, 0x2F0F) stores 0F 2F 00 00.
        for (int i = 0; i < width; ++i) bytes_[at + i] = static_cast<BYTE>(v >> (8 * i));
    }
    std::vector<BYTE> bytes_;
};

// The default record, written down from the record's format rather than from its declaration.
std::vector<BYTE> GoldenDefaultRecord(std::u16string_view deviceName) {
    // 6216 bytes is the whole record. The device name fills the first 64 bytes, 32 UTF-16
    // characters, and unnamed bytes stay zero.
    Bytes b(6216);
    b.PutText(0, deviceName);
    // Offset and value pairs in the standard DEVMODEW layout. For example, 68 is dmSize 220 and 70
    // is dmDriverExtra 5836, which add up to 6056.
    const std::pair<size_t, uint16_t> publicWords[] = {
        {64, 0x401}, {66, 0x900}, {68, 220}, {70, 5836}, {76, 2}, {78, 276}, {80, 1422}, {82, 890},
        {86, 1},     {88, 257},   {90, 300}, {92, 2},    {94, 1}, {96, 300}, {98, 1}};
    for (auto [at, v] : publicWords) b.Put16(at, v);
    // dmFields at offset 72 is the only 32-bit value in the public part.
    b.Put32(72, 0x2F0F);
    // dmFormName starts at offset 102.
    b.PutText(102, u"140x88mm");
    b.Put32(196, 1);

    // Private fields are 32-bit and begin at offset 220, right after the public part.
    const std::pair<size_t, uint32_t> privateWords[] = {
        {220, 276}, {232, 2},   {236, 1},   {260, 890}, {264, 1422}, {268, 3},          {864, 100},
        {876, 1},   {880, 100}, {884, 100}, {892, 100}, {904, 30},   {6048, 0xFFFFFFFF}};
    for (auto [at, v] : privateWords) b.Put32(at, v);
    const uint16_t colorAdjustment[] = {24, 0, 0, 10000, 10000, 10000, 0, 10000, 0, 0, 0, 0};
    // Twelve 16-bit words starting at offset 284.
    for (size_t i = 0; i < 12; ++i) b.Put16(284 + 2 * i, colorAdjustment[i]);

    const uint32_t halftone[] = {2,    7,    0,   6810, 3050, 0,     2260,  6550,  0,
                                 1810, 500,  0,   2000, 2450, 65534, 5210,  2100,  0,
                                 4750, 5100, 0,   3324, 3474, 10000, 10000, 10000, 10000,
                                 1422, 952,  787, 495,  324,  248};
    // The table starts at 6056, the end of dmSize plus dmDriverExtra.
    for (size_t i = 0; i < std::size(halftone); ++i) b.Put32(6056 + 4 * i, halftone[i]);
    for (size_t at : {6188, 6192, 6196, 6200}) b.Put32(at, 1);
    return b.Get();
}

std::vector<BYTE> BytesOf(const JobDevmode& record) {
    // Copies the struct's raw bytes, padding included, so any byte the builder skips is compared
    // too.
    const auto* p = reinterpret_cast<const BYTE*>(&record);
    return std::vector<BYTE>(p, p + sizeof record);
}

// The first offset where the two differ, or -1.
long FirstDifference(const std::vector<BYTE>& a, const std::vector<BYTE>& b) {
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        if (a[i] != b[i]) return static_cast<long>(i);
    // If one vector is a prefix of the other, the shorter length is reported as the difference.
    return a.size() == b.size() ? -1 : static_cast<long>(std::min(a.size(), b.size()));
}

JobDevmode DefaultRecord(LPCWSTR printerName) {
    JobDevmode record;
    // Filling with 0xA5 makes every byte the builder leaves alone differ from the golden zeros.
    std::memset(&record, 0xA5, sizeof record);
    EXPECT_EQ(BuildDefaultDevmode(&record, nullptr, printerName), 1);
    return record;
}

TEST(SettingsRecord, DefaultRecordBytesArePinned) {
    JobDevmode record = DefaultRecord(u"Brelk XV20P");
    EXPECT_EQ(FirstDifference(BytesOf(record), GoldenDefaultRecord(u"Brelk XV20P")), -1);
    // The builder leaves the signature at zero.
    EXPECT_EQ(record.dmPrivate.signature, 0u);  // set by the callers that keep the record
}

TEST(SettingsRecord, DeviceNameIsTheNameUpToItsCommaCutTo31Characters) {
    struct Case {
        LPCWSTR printerName;
        std::u16string deviceName;
    };
    const std::u16string longName = u"Brelk XV20P card printer in the front office";
    const Case cases[] = {
        {u"Brelk XV20P", u"Brelk XV20P"},
        {u"\\\\server\\Brelk XV20P,winspool,Ne01:", u"\\\\server\\Brelk XV20P"},
        {longName.c_str(), longName.substr(0, 31)},
        {nullptr, u""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(winplat::ToUtf8(c.deviceName));
        // The comma case drops the text from the comma on. The 45-character name keeps 31
        // characters and a terminator in the 32nd slot. A null name gives 32 zeros.
        JobDevmode record = DefaultRecord(c.printerName);
        EXPECT_EQ(std::u16string(record.dmPublic.dmDeviceName, 32),
                  c.deviceName + std::u16string(32 - c.deviceName.size(), u'\0'));
        // Nothing behind the name was overwritten, and the form name is there without a name.
        EXPECT_EQ(record.dmPublic.dmSpecVersion, DM_SPECVERSION);
        // dmFormName lies behind the name field, so an intact form name shows the copy stayed
        // within its 32 characters.
        EXPECT_EQ(std::u16string(record.dmPublic.dmFormName), u"140x88mm");
    }
}

TEST(SettingsRecord, PublicPartFollowsThePrivatePartAndTheTables) {
    JobDevmode record = DefaultRecord(u"Brelk XV20P");
    // The public part is then overwritten with 0x5A, so every public field checked below must have
    // been written by FillPublicDevmode.
    record.dmPrivate.orientation = 1;
    // 0x10007 keeps its low 16 bits, which is 7.
    record.dmPrivate.copies = 0x10007;  // only the low 16 bits travel
    record.dmPrivate.paperId = 9;       // not in the table: the card's row is used
    record.dmPrivate.paperWidth = 1000;
    record.dmPrivate.resolutionIndex = 5;
    std::memset(&record.dmPublic, 0x5A, sizeof record.dmPublic);
    FillPublicDevmode(&record, nullptr, u"Brelk XV20P");
    EXPECT_EQ(record.dmPublic.dmOrientation, 1);
    EXPECT_EQ(record.dmPublic.dmCopies, 7);
    EXPECT_EQ(record.dmPublic.dmPaperSize, 9);
    // Width and length come from the card row, 890 by 1422, not from paperWidth 1000.
    EXPECT_EQ(record.dmPublic.dmPaperWidth, 890);  // never the custom size
    EXPECT_EQ(record.dmPublic.dmPaperLength, 1422);
    EXPECT_EQ(record.dmPublic.dmPrintQuality, 300);
    EXPECT_EQ(record.dmPublic.dmYResolution, 300);
    // A zero dmPanningHeight shows the fill reached the end of the public part.
    EXPECT_EQ(record.dmPublic.dmPanningHeight, 0u);
}

TEST(SettingsRecord, NullRecordsAreReported) {
    winplat::control::Sandbox box;
    DebugLog log(box);
    EXPECT_EQ(BuildDefaultDevmode(nullptr, nullptr, u"Brelk XV20P"), 0);
    FillPublicDevmode(nullptr, nullptr, u"Brelk XV20P");
    // Each null call adds one report, numbered 0 for the builder and 1 for the fill, in call
    // order.
    EXPECT_EQ(log.Text(), DebugLog::NullError(0) + DebugLog::NullError(1));
}

// This driver's DEVMODE for the printer "Brelk XV20P", signed, in a buffer of its own size.
std::vector<BYTE> OwnDevmode() {
    JobDevmode record = DefaultRecord(u"Brelk XV20P");
    record.dmPrivate.signature = kDevmodeSignature;
    std::vector<BYTE> bytes = BytesOf(record);
    // Cut to kTravellingDevmodeSize so the checks must stay within the size a DEVMODE carries.
    bytes.resize(kTravellingDevmodeSize);
    return bytes;
}

void SetWord(std::vector<BYTE>& dm, size_t at, uint16_t v) {
    std::memcpy(dm.data() + at, &v, 2);
}

// Sets dmDriverExtra and gives the buffer exactly the size that the DEVMODE states, so that
// reading beyond it is caught by the address sanitizer.
void SetDriverExtra(std::vector<BYTE>& dm, uint16_t extra) {
    SetWord(dm, offsetof(DEVMODEW, dmDriverExtra), extra);
    // 220 is dmSize, so the buffer ends exactly where dmDriverExtra says the driver part ends.
    dm.resize(220 + extra);
    dm.shrink_to_fit();
}

TEST(SettingsRecord, ValidationNamesEveryWayADevmodeIsNotThisDrivers) {
    struct Case {
        const char* what;
        std::function<void(std::vector<BYTE>&)> change;
        DWORD bits;
    };
    // Bits: 0x01 spec version, 0x02 driver version, 0x04 public size, 0x08 driver extra, 0x10
    // signature, 0x20 device name. The signature is read at dmSize + dmDriverExtra − 4: 220 + 5836
    // − 4 = 6052 normally. So a size or extra change also moves it and sets 0x10.
    const Case cases[] = {
        {"this driver's", [](auto&) {}, 0},
        {"dmSpecVersion", [](auto& dm) { SetWord(dm, 64, 0x400); }, 0x01},
        {"driver version", [](auto& dm) { SetWord(dm, 66, 0x901); }, 0x02},
        {"public size", [](auto& dm) { SetWord(dm, 68, 218); }, 0x04 | 0x10},
        {"driver extra 2", [](auto& dm) { SetDriverExtra(dm, 2); }, 0x08 | 0x10},
        {"driver extra 0", [](auto& dm) { SetDriverExtra(dm, 0); }, 0x08 | 0x10},
        {"signature 0", [](auto& dm) { std::memset(dm.data() + 6052, 0, 4); }, 0x10},
        {"signature where the sizes put it",
         [](auto& dm) {
             // 220 + 8 − 4 = 224: the signature placed there is found, and only the extra bit
             // remains.
             SetDriverExtra(dm, 8);
             const DWORD signature = kDevmodeSignature;
             std::memcpy(dm.data() + 224, &signature, 4);
         },
         0x08},
        {"another printer", [](auto& dm) { std::memcpy(dm.data(), u"Other printer", 26); }, 0x20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<BYTE> dm = OwnDevmode();
        c.change(dm);
        EXPECT_EQ(CheckDevmodeBits(dm.data(), u"Brelk XV20P"), c.bits);
        // ValidateDevmode ignores 0x20, so only the other-printer case separates the two
        // validators.
        EXPECT_EQ(ValidateDevmode(dm.data()), (c.bits & ~0x20u) == 0);
        EXPECT_EQ(ValidateDevmodeForPrinter(dm.data(), u"Brelk XV20P"), c.bits == 0);
    }
    // A null buffer yields a nonzero set of bits.
    EXPECT_NE(CheckDevmodeBits(nullptr, u"Brelk XV20P"), 0u);
    EXPECT_FALSE(ValidateDevmode(nullptr));
}

TEST(SettingsRecord, DeviceNameTestComparesLastComponentsOverTheShorterLength) {
    struct Case {
        LPCWSTR printerName;
        std::u16string deviceName;  // up to 32 characters, not necessarily terminated
        bool passes;
    };
    const Case cases[] = {
        {u"\\\\server\\Brelk XV20P,winspool,Ne01:", u"Brelk XV20P", true},
        {u"Brelk XV20P", u"\\\\other\\Brelk XV20P", true},
        {u"Brelk XV20P (Copy 1)", u"Brelk XV20P", true},
        {u"Brelk XV20P", u"Brelk XV20P (Copy 1)", true},
        {u"Brelk XV20Q", u"Brelk XV20P", false},
        {u"brelk xv20p", u"Brelk XV20P", false},  // case counts
        {nullptr, u"Brelk XV20P", true},
        {u"", u"Brelk XV20P", true},
        {u"Brelk XV20P", u"", true},
        {u"Brelk XV20P card printer in the front office", u"Brelk XV20P card printer in th", true},
        // A full dmDeviceName without a terminator is read as its 32 characters.
        {u"Brelk XV20P card printer in the front office", u"Brelk XV20P card printer in the ",
         true},
        {u"Brelk XV20P card printer in the front office", u"Brelk XV20P card printer in thX ",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(winplat::ToUtf8(c.deviceName));
        std::vector<BYTE> dm = OwnDevmode();
        // Clears the 64-byte name field first, so shorter names end in zeros.
        std::memset(dm.data(), 0, 64);
        std::memcpy(dm.data(), c.deviceName.data(), c.deviceName.size() * 2);
        // Only last components are compared, up to the shorter length. A name that extends the
        // other by a suffix passes, and a null or empty name on either side passes. A full
        // 32-character name without a terminator is compared over all 32 characters, so one
        // changed character fails.
        EXPECT_EQ(CheckDevmodeBits(dm.data(), c.printerName) == 0, c.passes);
    }
}

}  // namespace

}  // namespace common
