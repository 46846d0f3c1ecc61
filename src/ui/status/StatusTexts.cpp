/*
 * Formats the shared status values and the message words into display texts, each through a fixed
 * buffer of 256 characters.
 */
#include "StatusTexts.h"

#include <Diagnostics.h>

#include "StatusQuery.h"

namespace ui {
namespace {

std::u16string Format(const WCHAR* format, auto... values) {
    WCHAR text[256];
    const int length = common::FormatText(text, format, values...);
    // A negative length from FormatText gives an empty text instead of a huge size.
    return std::u16string(text, length > 0 ? static_cast<size_t>(length) : 0);
}

int LowByte(LONG v) {
    return v & 0xFF;
}
int SecondByte(LONG v) {
    return (v >> 8) & 0xFF;
}

}  // namespace

std::u16string FirmwareText(std::optional<LONG> main, std::optional<LONG> table) {
    if (!table) return {};
    const LONG m = main.value_or(0);
    // Example: main 0x0203 and table 0x0105 give "Firmware Version:v03.02 / Table Version:v05.01",
    // low byte first.
    return Format(u"Firmware Version:v%.2x.%.2x / Table Version:v%.2x.%.2x", LowByte(m),
                  SecondByte(m), LowByte(*table), SecondByte(*table));
}

std::u16string ErrorCodeText(BYTE first, BYTE second) {
    if (first == 0) return {};
    return Format(u"ErrorCode:E %.2x %.2x", int{first}, int{second});
}

std::u16string RibbonText(WORD ribbon) {
    if (ribbon == kNoStatusWord) return {};
    return Format(u"%d", int{ribbon});
}

std::u16string PrintCountText(std::optional<LONG> count) {
    if (!count) return {};
    return Format(u"%d", *count);
}

}  // namespace ui
