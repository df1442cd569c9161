/*
 * Checks the conversion between bytes and plain text. Decoding drops a UTF-8 byte order mark and
 * reads non-UTF-8 bytes as Windows-1252, where 0x93 and 0x94 become curly quotes. It removes NUL
 * bytes and turns every kind of line end into one line feed. Encoding writes UTF-8 with line
 * feeds.
 */
#include "platform/rich_text/plain_text_io.h"

#include <gtest/gtest.h>

namespace plain_text = qm::platform::plain_text;

namespace {

struct DecodeCase {
    const char* name;
    QByteArray bytes;
    QString text;
};

class PlainTextDecode : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(PlainTextDecode, GivesOneLineFeedPerParagraph)
{
    EXPECT_EQ(plain_text::decode(GetParam().bytes), GetParam().text);
}

// In the crlfLfAndCr case, \r\n, a lone \n and a lone \r each become one \n, and \r\n\r\n leaves
// an empty paragraph between "d" and "e".
INSTANTIATE_TEST_SUITE_P(
    Cases, PlainTextDecode,
    ::testing::Values(DecodeCase{"utf8WithBom", "\xEF\xBB\xBF" "caf\xC3\xA9", QString::fromUtf8("café")},
                      DecodeCase{"crlfLfAndCr", "a\r\nb\nc\rd\r\n\r\ne", QStringLiteral("a\nb\nc\nd\n\ne")},
                      DecodeCase{"windows1252", "caf\xE9 \x93q\x94", QString::fromUtf8("café “q”")},
                      DecodeCase{"nulDropped", QByteArray("a\0b", 3), QStringLiteral("ab")},
                      DecodeCase{"empty", QByteArray(), QString()}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlainTextEncode, WritesUtf8WithLineFeeds)
{
    // Paragraph and line separators both become line feeds, and the trailing U+FFFC is left out of
    // the bytes.
    const QString t = QString::fromUtf8("é") + QChar::ParagraphSeparator + "x" + QChar::LineSeparator + "y"
        + QChar(0xFFFC);
    EXPECT_EQ(plain_text::encode(t), QByteArray("\xC3\xA9\nx\ny"));
}

} // namespace
