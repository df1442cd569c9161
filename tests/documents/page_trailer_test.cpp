#include "documents/page_trailer.h"

#include <gtest/gtest.h>

using namespace qm::documents;

namespace {

TEST(PageTrailer, A4FieldsArePaddedToSixAndEndWithCodeAndQmf)
{
    const QByteArray t = buildTrailer(11906, 16838, 567, 567, 1701, 1701, 0);
    ASSERT_EQ(t.size(), kTrailerLength);
    EXPECT_EQ(t, QByteArray("\0\0" "11906 16838 567   567   1701  1701  0QMF\r\n", 44));
}

TEST(PageTrailer, NoCodeYetMakesTheLineOneShorterAndItStillReadsBack)
{
    const QByteArray t = buildTrailer(11906, 16838, 567, 567, 1701, 1701, std::nullopt);
    EXPECT_EQ(t.size(), kTrailerLength - 1);
    const auto p = readTrailer(QByteArray("{\\rtf1 x}") + t);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->pageW, 11906);
    EXPECT_EQ(p->margeB, 1701);
    EXPECT_EQ(p->code, 0);
}

TEST(PageTrailer, RoundTripsEveryCode)
{
    for (int code = 0; code <= 7; ++code) {
        const QByteArray file = "{\\rtf1 body}" + buildTrailer(12240, 15840, 1134, 1134, 1440, 1440, code);
        const auto p = readTrailer(file);
        ASSERT_TRUE(p) << code;
        EXPECT_EQ(p->pageW, 12240);
        EXPECT_EQ(p->pageH, 15840);
        EXPECT_EQ(p->margeL, 1134);
        EXPECT_EQ(p->margeT, 1440);
        EXPECT_EQ(p->code, code);
        EXPECT_EQ(contentWithoutTrailer(file), "{\\rtf1 body}");
    }
}

TEST(PageTrailer, ShortFilesAndGarbageNumbers)
{
    EXPECT_FALSE(readTrailer(QByteArray(43, 'x')));
    EXPECT_FALSE(readTrailer(QByteArray()));
    // Garbage where the numbers should be reads as 0, never as a crash.
    QByteArray garbage("\0\0" "abcdefghijklmnopqrstuvwxyz0123456789" "9QMF\r\n", 44);
    const auto p = readTrailer("{\\rtf1 x}" + garbage);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->pageW, 0);
    EXPECT_EQ(p->code, 0);
    // A number too long for its field is written whole.
    EXPECT_EQ(buildTrailer(1234567, 1, 1, 1, 1, 1, 4).size(), kTrailerLength + 1);
    EXPECT_EQ(contentWithoutTrailer("plain text"), "plain text");
}

} // namespace
