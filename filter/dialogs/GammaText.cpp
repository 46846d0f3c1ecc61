/*
 * Converts the gamma row between its stored value, gamma x 100, and the two-decimal text the
 * dialog shows and reads back.
 */
#include "GammaText.h"

#include <cstdio>

namespace filter {

std::string FormatGammaText(int32_t value) {
    char text[32];
    // Truncating division splits 225 into 2 and 25. %02d keeps a single digit padded, so 205 shows
    // "2.05".
    std::snprintf(text, sizeof text, "%d.%02d", value / 100, value % 100);
    return text;
}

int32_t ParseGammaText(const char* text) {
    int32_t result = 0;
    for (int i = 0; i < 4; ++i) {
        const char c = text[i];
        int32_t digit = 0;
        if (c == '.') continue;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else
            return 0;  // also the end of a shorter text
        // Each digit shifts the result one decimal place: "1.50" gives 1, then 15, then 150.
        result = result * 10 + digit;
    }
    return result;
}

}  // namespace filter
