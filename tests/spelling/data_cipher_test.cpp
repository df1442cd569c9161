/*
 * Tests the data cipher: the key returned by dataKey, kDataMask, encipherBytes and decipherBytes,
 * which change a buffer in place, and the file helpers built on them. maskedKey gives a key byte
 * XORed with the mask, which is the byte a zero plain byte becomes at the matching position. Byte
 * i of a buffer is paired with key character (i + 1) mod 56. The file helpers must report failure
 * by returning false, or an error code, and must leave no output file behind.
 */
#include "spelling/data_cipher.h"

#include "store_fixtures.h"

#include <gtest/gtest.h>

using namespace qm::spelling;

namespace {

unsigned char maskedKey(std::size_t keyIndex) {
    return static_cast<unsigned char>(static_cast<unsigned char>(dataKey()[keyIndex]) ^ kDataMask);
}

// Checks the length and the fixed bytes at both ends of the key.
TEST(DataCipher, KeyIsTheProjectKey) {
    const std::string_view key = dataKey();
    ASSERT_EQ(key.size(), 56u);
    EXPECT_EQ(key.substr(0, 10), "Quillmate ");
    EXPECT_EQ(key.substr(53), ", \xA3");
    EXPECT_EQ(kDataMask, 0x5A);
}

// With 56 key characters, position 54 uses character 55 and position 55 wraps to character 0.
// Position 111 uses character 112 mod 56 = 0.
TEST(DataCipher, BytePositionsPairWithKeyCharactersModuloLength) {
    // A plain text of zeros deciphered from the bytes that encipher it shows which key byte
    // each position used: byte 1 the second key character, byte 56 the first, byte 57 the second.
    std::string bytes(113, '\0');
    encipherBytes(bytes);
    EXPECT_EQ(static_cast<unsigned char>(bytes[0]), maskedKey(1));
    EXPECT_EQ(static_cast<unsigned char>(bytes[54]), maskedKey(55));
    EXPECT_EQ(static_cast<unsigned char>(bytes[55]), maskedKey(0));
    EXPECT_EQ(static_cast<unsigned char>(bytes[56]), maskedKey(1));
    EXPECT_EQ(static_cast<unsigned char>(bytes[111]), maskedKey(0));
}

// Deciphering takes the difference from the masked key byte with unsigned wrap: an equal byte
// gives 0, and one less gives 255 rather than -1.
TEST(DataCipher, DifferenceZeroStaysZeroAndMinusOneWrapsTo255) {
    std::string bytes = {static_cast<char>(maskedKey(1)), static_cast<char>(maskedKey(2) - 1)};
    decipherBytes(bytes);
    EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0);
    EXPECT_EQ(static_cast<unsigned char>(bytes[1]), 255);
}

// Three rounds of all 256 values, 768 bytes in all, cover every value at many key positions;
// EXPECT_NE checks that enciphering changed the buffer.
TEST(DataCipher, EncipheringIsTheExactInverseForEveryByteValue) {
    std::string plain;
    for (int round = 0; round < 3; ++round)
        for (int b = 0; b < 256; ++b)
            plain.push_back(static_cast<char>(b));
    std::string bytes = plain;
    encipherBytes(bytes);
    EXPECT_NE(bytes, plain);
    decipherBytes(bytes);
    EXPECT_EQ(bytes, plain);
}

TEST(DataCipher, DecipherFileWritesThePlainBytes) {
    QTemporaryDir dir;
    const auto folder = qmtest::tempPath(dir);
    // CR LF pairs and the asterisk must come back byte for byte.
    ASSERT_TRUE(writeEncipheredFile(folder / "a.qms", "\r\nhello *\r\n"));
    EXPECT_NE(qmtest::readBytes(folder / "a.qms"), "\r\nhello *\r\n");
    ASSERT_TRUE(DecipherFile(folder / "a.qms", folder / "a.qmu"));
    EXPECT_EQ(qmtest::readBytes(folder / "a.qmu"), "\r\nhello *\r\n");
}

// An empty input still gives an output file, and that file is empty.
TEST(DataCipher, EmptyFileDeciphersToEmptyFile) {
    QTemporaryDir dir;
    const auto folder = qmtest::tempPath(dir);
    qmtest::writeBytes(folder / "e.qms", "");
    ASSERT_TRUE(DecipherFile(folder / "e.qms", folder / "e.qmu"));
    EXPECT_TRUE(std::filesystem::exists(folder / "e.qmu"));
    EXPECT_EQ(qmtest::readBytes(folder / "e.qmu"), "");
}

// A missing input returns false and creates no output, and an output path in a folder that does
// not exist returns false too.
TEST(DataCipher, DecipherFileFailsQuietly) {
    QTemporaryDir dir;
    const auto folder = qmtest::tempPath(dir);
    EXPECT_FALSE(DecipherFile(folder / "missing.qms", folder / "missing.qmu"));
    EXPECT_FALSE(std::filesystem::exists(folder / "missing.qmu"));
    qmtest::writeBytes(folder / "a.qms", "x");
    EXPECT_FALSE(DecipherFile(folder / "a.qms", folder / "no-such-folder" / "a.qmu"));

    std::error_code error;
    // The reading form returns an empty result and reports the cause through the error code.
    EXPECT_FALSE(readDecipheredFile(folder / "missing.qms", error));
    EXPECT_EQ(error, std::errc::no_such_file_or_directory);
}

} // namespace
