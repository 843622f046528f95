/*
 * Converts UTF-8 text back to Windows-1252. Each multibyte sequence is decoded, and malformed,
 * overlong or out-of-range sequences are refused. Byte then maps the code point to its single
 * Windows-1252 byte. The one-argument form refuses any character that Byte cannot map, while the
 * two-argument form replaces it with '?'.
 */
#include "core/Kodierung.h"

#include <cstdint>

namespace kestrum {

namespace {

// The characters of bytes 0x80..0x9F (0: the byte is undefined, and stands for its C1 code).
constexpr char32_t Bereich80[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Code points below 0x80 and from 0xA0 to 0xFF keep their value. Others are looked up in
// Bereich80, where a 0 slot matches its own C1 code point (U+0081 gives 0x81). The result is -1
// when no byte fits.
int Byte(char32_t z) {
    if (z < 0x80 || (z >= 0xA0 && z <= 0xFF)) return static_cast<int>(z);
    for (int i = 0; i < 32; ++i)
        if (Bereich80[i] == z || (Bereich80[i] == 0 && z == static_cast<char32_t>(0x80 + i))) return 0x80 + i;
    return -1;
}

}  // namespace

std::optional<std::string> Utf8NachCp1252(const std::string& text) {
    std::string fehlt;
    std::optional<std::string> r = Utf8NachCp1252(text, fehlt);
    if (!fehlt.empty()) return std::nullopt;
    return r;
}

std::optional<std::string> Utf8NachCp1252(const std::string& text, std::string& fehlt) {
    std::string r;
    r.reserve(text.size());
    bool mehrbyte = false;
    for (size_t i = 0; i < text.size();) {
        const auto b = static_cast<uint8_t>(text[i]);
        if (b < 0x80) {
            r += text[i++];
            continue;
        }
        int n = 0;
        char32_t z = 0;
        if ((b & 0xE0) == 0xC0) n = 1, z = b & 0x1F;
        else if ((b & 0xF0) == 0xE0) n = 2, z = b & 0x0F;
        else if ((b & 0xF8) == 0xF0) n = 3, z = b & 0x07;
        else return std::nullopt;
        // The n continuation bytes sit at i+1..i+n, so i+n must be below the size.
        if (i + static_cast<size_t>(n) >= text.size()) return std::nullopt;  // cut inside a character
        for (int k = 1; k <= n; ++k) {
            const auto f = static_cast<uint8_t>(text[i + static_cast<size_t>(k)]);
            if ((f & 0xC0) != 0x80) return std::nullopt;
            z = (z << 6) | (f & 0x3F);
        }
        // Each length has a minimum code point: 0x80 for two bytes, 0x800 for three and 0x10000
        // for four.
        if ((n == 1 && z < 0x80) || (n == 2 && z < 0x800) || (n == 3 && (z < 0x10000 || z > 0x10FFFF)))
            return std::nullopt;  // overlong or beyond Unicode: no UTF-8
        const int c = Byte(z);
        if (c < 0 && fehlt.empty()) fehlt = text.substr(i, static_cast<size_t>(n) + 1);
        r += static_cast<char>(c < 0 ? '?' : c);
        mehrbyte = true;
        i += static_cast<size_t>(n) + 1;
    }
    // Plain ASCII has nothing to convert, so it also yields no result.
    if (!mehrbyte) return std::nullopt;
    return r;
}

}  // namespace kestrum
