// Raster operations on 24-bit colour values: ternary (pattern, source, destination) and binary
// (pen or brush, destination) mixes.
#pragma once

#include <windows.h>

#include <cstdint>

namespace winplat::gdi {

// Bit (4p + 2s + d) of rop3 gives the result bit for pattern bit p, source bit s, destination d.
inline uint32_t Rop3(BYTE rop, uint32_t p, uint32_t s, uint32_t d) {
    switch (rop) {
        case 0x00:
            return 0;
        case 0xFF:
            return 0xFFFFFF;
        case 0xCC:
            return s;
        case 0xF0:
            return p;
        case 0xAA:
            return d;
        case 0x55:
            return ~d & 0xFFFFFF;
        case 0x33:
            return ~s & 0xFFFFFF;
        case 0x66:
            return s ^ d;
        case 0x88:
            return s & d;
        case 0xEE:
            return s | d;
        case 0x5A:
            return p ^ d;
        default:
            break;
    }
    uint32_t r = 0;
    for (int i = 0; i < 8; ++i) {
        if (!((rop >> i) & 1)) continue;
        r |= ((i & 4) ? p : ~p) & ((i & 2) ? s : ~s) & ((i & 1) ? d : ~d);
    }
    return r & 0xFFFFFF;
}

// The ternary operation of a binary mix (R2_BLACK .. R2_WHITE), or 0 with ok false for a value
// outside that range.
inline BYTE Rop2ToRop3(ULONG rop2, bool* ok) {
    *ok = rop2 >= 1 && rop2 <= 16;
    if (!*ok) return 0;
    ULONG table = rop2 - 1;  // bit (2p + d)
    BYTE rop = 0;
    for (int i = 0; i < 8; ++i) {
        int p = (i >> 2) & 1, d = i & 1;
        if ((table >> (2 * p + d)) & 1) rop |= static_cast<BYTE>(1 << i);
    }
    return rop;
}

// The ternary operation of a raster operation code a program gives (its third byte).
inline BYTE Rop3Of(DWORD rop) {
    return static_cast<BYTE>(rop >> 16);
}

inline bool UsesSource(BYTE rop) {
    return ((rop >> 2) ^ rop) & 0x33;
}
inline bool UsesPattern(BYTE rop) {
    return ((rop >> 4) ^ rop) & 0x0F;
}
inline bool UsesDestination(BYTE rop) {
    return ((rop >> 1) ^ rop) & 0x55;
}

}  // namespace winplat::gdi
