/*
 * Maps between Windows-1252 bytes and Unicode, and folds case one byte at a time. One pair of
 * 256-entry lower and upper maps, built at compile time, serves every case function, so they all
 * agree. utf8ToWindows1252 decodes each UTF-8 sequence to a code point and hands it to toByte.
 * windows1252ToUtf8 goes back through kRow80. The five undefined bytes keep their C1 codes in both
 * directions, so they come back unchanged from a round trip.
 */
#include "spelling/windows1252.h"

#include <array>
#include <cstdint>

namespace qm::spelling {
namespace {

// Unicode code points of the bytes 0x80..0x9F; 0 where the code page has no character.
constexpr std::array<char32_t, 32> kRow80 = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Gives the byte for a code point, or -1 when the code page has none. ASCII and 0xA0..0xFF stand
// for themselves, and other code points are looked for in kRow80. A C1 code point whose byte has a
// character, such as 0x80, passes the first two tests. It then matches nothing in the loop,
// because every nonzero entry of the row is above 0xFF, so it gives -1.
int toByte(char32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF))
        return static_cast<int>(cp);
    if (cp < 0xA0 && kRow80[cp - 0x80] == 0)
        return static_cast<int>(cp); // the five undefined bytes travel as their C1 codes
    // Row index i stands for byte 0x80 + i, found by a linear scan of the 32 entries.
    for (std::size_t i = 0; i < kRow80.size(); ++i)
        if (kRow80[i] == cp && cp != 0)
            return static_cast<int>(0x80 + i);
    return -1;
}

// Holds the lower and upper maps of all 256 bytes. Every byte starts out mapped to itself, and
// only the pairs set below change.
struct CaseTables {
    std::array<char, 256> lower{};
    std::array<char, 256> upper{};
    constexpr CaseTables() {
        for (int i = 0; i < 256; ++i)
            lower[i] = upper[i] = static_cast<char>(i);
        // Sets both directions at once, so upper[lower[c]] gives c back for each paired capital.
        auto pair = [this](int up, int low) {
            lower[up] = static_cast<char>(low);
            upper[low] = static_cast<char>(up);
        };
        for (int c = 'A'; c <= 'Z'; ++c)
            pair(c, c + 32);
        // Bytes 0xC0..0xDE pair with the bytes 32 above them. 0xD7 is skipped, so neither it nor
        // 0xF7 changes, and 0xDF gets no capital here.
        for (int c = 0xC0; c <= 0xDE; ++c)
            if (c != 0xD7)
                pair(c, c + 32);
        pair(0x8A, 0x9A); // S caron
        pair(0x8C, 0x9C); // OE
        pair(0x8E, 0x9E); // Z caron
        // This capital sits in the 0x80 row, 96 below its lower case, so it cannot be part of the
        // loop above.
        pair(0x9F, 0xFF); // Y diaeresis
    }
};

// Being constexpr, it is constant-initialized, so the tables exist before any static constructor
// that folds case runs.
constexpr CaseTables kCaseTables;

constexpr const CaseTables& caseTables() { return kCaseTables; }

} // namespace

char lowerCase1252(char c) { return caseTables().lower[static_cast<unsigned char>(c)]; }
char upperCase1252(char c) { return caseTables().upper[static_cast<unsigned char>(c)]; }
// Also true for every byte without a case pair, such as digits and spaces, because only a
// lower-case letter changes under upperCase1252.
bool isUpper1252(char c) { return upperCase1252(c) == c; }

std::string toLower1252(std::string_view text) {
    std::string out(text);
    const auto& lower = caseTables().lower;
    // Each byte is rewritten through the lower map, so the length never changes.
    for (char& c : out)
        c = lower[static_cast<unsigned char>(c)];
    return out;
}

bool equalIgnoringCase1252(std::string_view a, std::string_view b) {
    // Folding maps one byte to one byte, so texts of different lengths can never be equal.
    if (a.size() != b.size())
        return false;
    const auto& lower = caseTables().lower;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower[static_cast<unsigned char>(a[i])] != lower[static_cast<unsigned char>(b[i])])
            return false;
    return true;
}

// Reads one sequence per step: the lead byte sets the length and the payload bits, and each
// continuation byte adds six bits. Example: C3 A9 gives (0x03 << 6) | 0x29 = 0xE9, which toByte
// keeps as byte 0xE9.
std::string utf8ToWindows1252(std::string_view utf8, char unmappable, bool* ok) {
    std::string out;
    out.reserve(utf8.size());
    if (ok)
        *ok = true;
    std::size_t i = 0;
    const std::size_t n = utf8.size();
    auto byteAt = [&](std::size_t k) { return static_cast<unsigned char>(utf8[k]); };
    while (i < n) {
        const unsigned char b = byteAt(i);
        std::size_t len = 0;
        char32_t cp = 0;
        if (b < 0x80) {
            len = 1;
            cp = b;
        } else if ((b & 0xE0) == 0xC0 && b >= 0xC2) {
            len = 2;
            cp = b & 0x1F;
        } else if ((b & 0xF0) == 0xE0) {
            len = 3;
            cp = b & 0x0F;
        } else if ((b & 0xF8) == 0xF0 && b <= 0xF4) {
            len = 4;
            cp = b & 0x07;
        }
        // A sequence cut off by the end of the text is invalid, and so is a byte that starts no
        // sequence.
        bool valid = len > 0 && i + len <= n;
        for (std::size_t k = 1; valid && k < len; ++k) {
            const unsigned char cb = byteAt(i + k);
            if ((cb & 0xC0) != 0x80)
                valid = false;
            else
                cp = (cp << 6) | (cb & 0x3F);
        }
        // Refuses overlong three- and four-byte forms, code points past 0x10FFFF and surrogates.
        if (valid && ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
                      (cp >= 0xD800 && cp <= 0xDFFF)))
            valid = false;
        // Only the first byte is kept and the scan resumes at the next one. So in legacy text, E9
        // followed by 'x' becomes byte 0xE9 and then 'x'.
        if (!valid) {
            out.push_back(static_cast<char>(b)); // not UTF-8: take the byte as it stands
            ++i;
            continue;
        }
        const int mapped = toByte(cp);
        // The unmappable byte holds the character's place, so the output keeps one byte per
        // decoded character.
        if (mapped < 0) {
            out.push_back(unmappable);
            if (ok)
                *ok = false;
        } else {
            out.push_back(static_cast<char>(mapped));
        }
        i += len;
    }
    return out;
}

std::string windows1252ToUtf8(std::string_view text) {
    std::string out;
    // Bytes of 0x80 and up take two or three UTF-8 bytes. The reserve adds an eighth for them, and
    // the string grows past that when needed.
    out.reserve(text.size() + text.size() / 8);
    for (char ch : text) {
        const auto b = static_cast<unsigned char>(ch);
        char32_t cp = b;
        if (b >= 0x80 && b < 0xA0)
            cp = kRow80[b - 0x80] ? kRow80[b - 0x80] : b; // undefined bytes keep their C1 code
        // Every code point here, row entries included, is below 0x10000, so three bytes is the
        // longest form. Example: byte 0xE9 gives C3 A9, and byte 0x81 gives C2 81, which
        // utf8ToWindows1252 turns back into 0x81.
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

} // namespace qm::spelling
