/*
 * Checks the Windows-1252 helpers: case changes that touch letters only, and conversion to and
 * from UTF-8, where a character the code page lacks becomes a replacement and clears a flag.
 */
#include "spelling/windows1252.h"

#include <gtest/gtest.h>

using namespace qm::spelling;

namespace {

TEST(Windows1252, CaseOfLettersOnly) {
    EXPECT_EQ(toLower1252("Paris"), "paris");
    EXPECT_EQ(toLower1252("\xC9T\xC9"), "\xE9t\xE9");     // ÉTÉ
    EXPECT_EQ(toLower1252("\x8A\x8C\x8E\x9F"), "\x9A\x9C\x9E\xFF"); // Š Œ Ž Ÿ
    EXPECT_EQ(toLower1252("\xD7\xDF 1'-"), "\xD7\xDF 1'-"); // × ß digits, punctuation
    EXPECT_EQ(upperCase1252('\xE9'), '\xC9');
    EXPECT_EQ(upperCase1252('\xF7'), '\xF7'); // ÷
    EXPECT_TRUE(isUpper1252('P'));
    EXPECT_FALSE(isUpper1252('p'));
    EXPECT_TRUE(equalIgnoringCase1252("LonDON", "london"));
    EXPECT_FALSE(equalIgnoringCase1252("london", "londo"));
}

TEST(Windows1252, Utf8RoundTripAndUnmappableCharacters) {
    EXPECT_EQ(utf8ToWindows1252("caf\xC3\xA9 \xE2\x82\xAC"), "caf\xE9 \x80");
    EXPECT_EQ(windows1252ToUtf8("caf\xE9 \x80"), "caf\xC3\xA9 \xE2\x82\xAC");
    bool ok = true;
    // The replacement stands in for the whole unmappable sequence, and ok is set to false.
    EXPECT_EQ(utf8ToWindows1252("\xE2\x98\x83x", '?', &ok), "?x"); // snowman
    EXPECT_FALSE(ok);
    // A legacy Windows-1252 byte that is not UTF-8 is kept as it stands.
    EXPECT_EQ(utf8ToWindows1252("na\xEFve", '?', &ok), "na\xEFve");
    // Each of the 256 byte values must come back unchanged after going to UTF-8 and back.
    for (int b = 0; b < 256; ++b) {
        const std::string one(1, static_cast<char>(b));
        EXPECT_EQ(utf8ToWindows1252(windows1252ToUtf8(one)), one) << b;
    }
}

} // namespace
