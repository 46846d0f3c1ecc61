/*
 * Converts the dialog's switches, intent and nine values to and from a 16-byte file.
 * EncodeAdjustmentSettings packs them, and WriteAdjustmentSettingsFile writes the bytes in the
 * field order of kFieldSizes. ReadAdjustmentSettingsFile reads the same fields back into a buffer,
 * and DecodeAdjustmentSettings takes them over only once all bytes are present and the first byte
 * matches.
 */
#include "AdjustmentSettingsFile.h"

#include "FileHandle.h"

namespace filter {
namespace {

// The sizes of the file's fields in their order; they add up to the 16 bytes.
constexpr uint8_t kFieldSizes[] = {1, 1, 1, 1, 2, 1, 1, 1, 1, 1, 1, 1, 2, 1};

constexpr uint8_t Low8(int32_t value) {
    return static_cast<uint8_t>(value & 0xFF);
}

uint16_t BigEndian16(const uint8_t* p) {
    // For example, amount 325 is stored as 0x01, 0x45 and reads back as 256 + 69 = 325.
    return static_cast<uint16_t>(p[0] << 8 | p[1]);
}

int32_t Signed8(uint8_t byte) {
    // Brightness -5 is stored as 0xFB and comes back as -5; the colour values are read through
    // this, while the threshold stays unsigned.
    return static_cast<int8_t>(byte);
}

}  // namespace

AdjustmentSettingsBytes EncodeAdjustmentSettings(const FilterSettings& working,
                                                 const AdjustmentValues& v) {
    return {kAdjustmentSettingsFileSize,
            Low8(working.colorMatching),
            Low8(working.renderingIntent),
            Low8(working.colorAdjust),
            Low8(v.gamma >> 8),
            Low8(v.gamma),
            Low8(v.brightness),
            Low8(v.contrast),
            Low8(v.saturation),
            Low8(v.cyanRed),
            Low8(v.magentaGreen),
            Low8(v.yellowBlue),
            Low8(working.unsharpMask),
            Low8(v.amount >> 8),
            Low8(v.amount),
            Low8(v.threshold)};
}

bool DecodeAdjustmentSettings(const uint8_t* bytes, size_t count, FilterSettings& working,
                              AdjustmentValues& v) {
    // The size byte doubles as a format check: a file starting with any value other than 16 is
    // refused.
    if (!bytes || count < kAdjustmentSettingsFileSize || bytes[0] != kAdjustmentSettingsFileSize)
        return false;
    working.colorMatching = bytes[1];
    working.renderingIntent = bytes[2];
    working.colorAdjust = bytes[3];
    v.gamma = BigEndian16(bytes + 4);
    v.brightness = Signed8(bytes[6]);
    v.contrast = Signed8(bytes[7]);
    v.saturation = Signed8(bytes[8]);
    v.cyanRed = Signed8(bytes[9]);
    v.magentaGreen = Signed8(bytes[10]);
    v.yellowBlue = Signed8(bytes[11]);
    working.unsharpMask = bytes[12];
    v.amount = BigEndian16(bytes + 13);
    v.threshold = bytes[15];
    return true;
}

int32_t WriteAdjustmentSettingsFile(const FilterSettings& working, const AdjustmentValues& v,
                                    const char* path) {
    if (!path || !*path) return 1;
    FileHandle file(CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.Valid()) return 0;
    const AdjustmentSettingsBytes bytes = EncodeAdjustmentSettings(working, v);
    const uint8_t* field = bytes.data();
    for (uint8_t size : kFieldSizes) {
        DWORD written = 0;
        // A short write fails the whole save; a file already created stays behind with the fields
        // written so far.
        if (!WriteFile(file.get(), field, size, &written, nullptr) || written != size) return 0;
        field += size;
    }
    return 1;
}

int32_t ReadAdjustmentSettingsFile(FilterSettings& working, AdjustmentValues& v, const char* path) {
    if (!path || !*path) return 1;
    FileHandle file(CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.Valid()) return 0;
    // Fills the buffer at the running offset, so each field lands where DecodeAdjustmentSettings
    // expects it.
    AdjustmentSettingsBytes bytes{};
    size_t count = 0;
    for (uint8_t size : kFieldSizes) {
        DWORD read = 0;
        if (!ReadFile(file.get(), bytes.data() + count, size, &read, nullptr) || read != size)
            return 0;
        count += size;
    }
    // `count` is 16 here whenever the loop completes, so only the first byte can make the decode
    // fail.
    return DecodeAdjustmentSettings(bytes.data(), count, working, v) ? 1 : 0;
}

}  // namespace filter
