/*
 * Checks the page trailer that ends a saved document: buildTrailer writes page width, height, four
 * margins and a size code as padded text fields behind two NUL bytes and a closing marker,
 * readTrailer parses them back from the end of the file, and contentWithoutTrailer strips them
 * off. Fields that no page can use fall back to the caller's default page, or to kA4Page when that
 * default is itself no page, rather than failing the read.
 */
#include "documents/page_trailer.h"

#include <gtest/gtest.h>

using namespace qm::documents;

namespace {

TEST(PageTrailer, A4FieldsArePaddedToSixAndEndWithCodeAndQmf)
{
    // Arguments run width, height, left, right, top and bottom margin, then code; two NULs plus
    // six fields of six characters plus the code digit plus "QMF\r\n" gives 2 + 36 + 1 + 5 = 44
    // bytes.
    const QByteArray t = buildTrailer(11906, 16838, 567, 567, 1701, 1701, 0);
    ASSERT_EQ(t.size(), kTrailerLength);
    EXPECT_EQ(t, QByteArray("\0\0"
                            "11906 16838 567   567   1701  1701  0QMF\r\n",
                            44));
}

TEST(PageTrailer, NoCodeYetMakesTheLineOneShorterAndItStillReadsBack)
{
    // With no code its digit is left out, giving 43 bytes, yet readTrailer still finds the fields
    // and reads the code as 0.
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
    // Codes 0 through 7 are each written and read back, and stripping the trailer must give back
    // exactly the body.
    for (int code = 0; code <= 7; ++code) {
        const QByteArray file =
            "{\\rtf1 body}" + buildTrailer(12240, 15840, 1134, 1134, 1440, 1440, code);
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
    // Forty-three bytes of 'x' and an empty array hold no trailer, so readTrailer gives nothing.
    EXPECT_FALSE(readTrailer(QByteArray(43, 'x')));
    EXPECT_FALSE(readTrailer(QByteArray()));
    // Garbage where the numbers should be reads as the default page, never as a crash or as a
    // page of nothing.
    QByteArray garbage("\0\0"
                       "abcdefghijklmnopqrstuvwxyz0123456789"
                       "9QMF\r\n",
                       44);
    const auto p = readTrailer("{\\rtf1 x}" + garbage);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->pageW, kA4Page.pageW);
    EXPECT_EQ(p->pageH, kA4Page.pageH);
    EXPECT_EQ(p->margeL, kA4Page.margeL);
    EXPECT_EQ(p->margeB, kA4Page.margeB);
    // The code digit '9' lies outside the 0 to 7 that round-trip, and here it reads as 0.
    EXPECT_EQ(p->code, 0);
    // A number too long for its field is written whole.
    EXPECT_EQ(buildTrailer(1234567, 1, 1, 1, 1, 1, 4).size(), kTrailerLength + 1);
    // Content with no trailer comes back unchanged.
    EXPECT_EQ(contentWithoutTrailer("plain text"), "plain text");
}

// Six fields as a trailer holds them, each padded to six characters.
QByteArray trailerOf(const char* w, const char* h, const char* l, const char* r, const char* t,
                     const char* b, char code = '4')
{
    QByteArray line(2, '\0');
    // leftJustified with truncation cuts longer text to six characters, so every field stays in
    // its place and only its text is bad.
    for (const char* f : {w, h, l, r, t, b})
        line += QByteArray(f).leftJustified(6, ' ', true);
    line += code;
    line += "QMF\r\n";
    return "{\\rtf1 x}" + line;
}

TEST(PageTrailer, AMeasureNoPageCanTakeReadsAsTheDefault)
{
    // The caller's default page: Letter with 2 cm margins.
    const TrailerPage letter{12240, 15840, 1134, 1134, 1134, 1134, 4};
    struct Case {
        const char* name;
        QByteArray file;
        TrailerPage expected;
    } cases[] = {
        {"sound",
         trailerOf("11906", "16838", "567", "600", "1701", "1800"),
         {11906, 16838, 567, 600, 1701, 1800, 4}},
        {"width of nothing",
         trailerOf("0", "16838", "567", "567", "1701", "1701"),
         {12240, 16838, 567, 567, 1701, 1701, 4}},
        {"height past 200 inches",
         trailerOf("11906", "999999", "567", "567", "1701", "1701"),
         {11906, 15840, 567, 567, 1701, 1701, 4}},
        {"height below a centimetre",
         trailerOf("11906", "500", "567", "567", "0", "0"),
         {11906, 15840, 567, 567, 0, 0, 4}},
        {"negative margin",
         trailerOf("11906", "16838", "-5", "567", "1701", "1701"),
         {11906, 16838, 1134, 567, 1701, 1701, 4}},
        {"margin wider than the page",
         trailerOf("11906", "16838", "567", "99999", "1701", "1701"),
         {11906, 16838, 567, 1134, 1701, 1701, 4}},
        {"margins that meet",
         trailerOf("11906", "16838", "6000", "6000", "1701", "1701"),
         {11906, 16838, 1134, 1134, 1701, 1701, 4}},
        {"not numbers",
         trailerOf("1e400", "nan", "inf", "x", "--", "1e20"),
         {12240, 15840, 1134, 1134, 1134, 1134, 4}},
        {"unknown size code",
         trailerOf("11906", "16838", "567", "567", "1701", "1701", 'x'),
         {11906, 16838, 567, 567, 1701, 1701, 4}},
        // The page of a 40000000 mm margin once saved: its numbers overflow their fields and
        // everything after them shifts.
        {"overflowing field",
         "{\\rtf1 x}" + buildTrailer(11906, 16838, 567, 567, -1089934592, 1701, 0),
         {12240, 15840, 567, 1089, 1134, 1701, 0}},
        // Default margins that do not fit a small page from the file leave none rather than
        // no room for writing.
        {"small page",
         trailerOf("1000", "1000", "800", "800", "0", "0"),
         {1000, 1000, 0, 0, 0, 0, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The second argument is the default page that unusable fields fall back to. Worked
        // numbers: 999999 is above 288000 (200 inches at 1440 per inch); 500 is below 567 (one
        // centimetre); 6000 + 6000 = 12000 exceeds the 11906 width; on the small page, Letter
        // margins of 1134 + 1134 = 2268 exceed the 1000 width, so the margins become 0.
        const auto p = readTrailer(c.file, letter);
        ASSERT_TRUE(p);
        EXPECT_EQ(p->pageW, c.expected.pageW);
        EXPECT_EQ(p->pageH, c.expected.pageH);
        EXPECT_EQ(p->margeL, c.expected.margeL);
        EXPECT_EQ(p->margeR, c.expected.margeR);
        EXPECT_EQ(p->margeT, c.expected.margeT);
        EXPECT_EQ(p->margeB, c.expected.margeB);
        EXPECT_EQ(p->code, c.expected.code);
    }
}

TEST(PageTrailer, DefaultsThatAreNoPageGiveWayToA4)
{
    // A default of all zeros is itself no page, so kA4Page takes its place.
    const TrailerPage nothing{0, 0, 0, 0, 0, 0, 0};
    const auto p = readTrailer(trailerOf("0", "0", "-1", "-1", "-1", "-1"), nothing);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->pageW, kA4Page.pageW);
    EXPECT_EQ(p->pageH, kA4Page.pageH);
    EXPECT_EQ(p->margeL, kA4Page.margeL);
    EXPECT_EQ(p->margeT, kA4Page.margeT);
}

} // namespace
