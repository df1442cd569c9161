// Reading small hand-written RTF files that show the hard cases of what Windows word
// processors write, and damaged input.

#include "platform/rich_text/rtf_reader.h"
#include "platform/rich_text/rtf_tokenizer.h"
#include "rich_text_test_support.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QTextCursor>
#include <QTextDocument>

using qm::platform::RtfReader;
using qm::platform::RtfReadResult;
using qm::platform::RtfToken;
using qm::platform::RtfTokenizer;

using namespace qmtest;

namespace {

// Keeps the reader's result with its document; the document sits behind a unique_ptr because
// QTextDocument can be neither copied nor moved, and its heap address stays fixed when a Loaded is
// returned by value.
struct Loaded {
    RtfReadResult result;
    std::unique_ptr<QTextDocument> doc = std::make_unique<QTextDocument>();
};

// Reads RTF through a cursor at the start of a fresh, empty document.
Loaded load(const QByteArray& rtf)
{
    Loaded l;
    QTextCursor c(l.doc.get());
    l.result = RtfReader::read(rtf, c);
    return l;
}

// Loads a file from the golden folder; an empty read is reported as a failure, but the empty bytes
// are still parsed, which the reader answers with a not-rich-text error.
Loaded golden(const char* name)
{
    const QByteArray bytes = readFixture(QStringLiteral("golden/") + name);
    EXPECT_FALSE(bytes.isEmpty()) << name;
    return load(bytes);
}

// Finds the first run whose text matches exactly. Because runs merges equal formats, the text must
// be a whole merged run, such as "Plain " with its trailing space. With no match it records a
// failure and returns a static default run, so the caller's expectation still runs against
// all-false, zero fields.
const TextRun& runWithText(const std::vector<TextRun>& rs, const QString& text)
{
    for (const TextRun& r : rs)
        if (r.text == text)
            return r;
    static const TextRun none;
    ADD_FAILURE() << "no run " << text.toStdString();
    return none;
}

TEST(RtfGolden, WordPadCharacterAndParagraphFormats)
{
    const Loaded l = golden("wordpad_basic.rtf");
    ASSERT_TRUE(l.result.ok);
    EXPECT_TRUE(l.result.warning.isEmpty());
    EXPECT_EQ(plainText(*l.doc), "Plain bold italic under struck red green\nCentred big\nRight\nJustified");
    const auto rs = runs(*l.doc);
    // Each word being found as its own run shows it was read with a format differing from its
    // neighbours.
    EXPECT_TRUE(runWithText(rs, "bold").bold);
    EXPECT_TRUE(runWithText(rs, "italic").italic);
    EXPECT_TRUE(runWithText(rs, "under").underline);
    EXPECT_TRUE(runWithText(rs, "struck").strike);
    EXPECT_EQ(runWithText(rs, "red").color, qRgb(255, 0, 0));
    EXPECT_EQ(runWithText(rs, "green").color, qRgb(0, 128, 0));
    // Exact comparison of doubles holds here because the sizes are whole or half points.
    EXPECT_EQ(runWithText(rs, "Plain ").size, 10.0);
    EXPECT_EQ(runWithText(rs, "Plain ").font, "Arial");
    EXPECT_EQ(runWithText(rs, "Centred big").size, 16.0);
    EXPECT_EQ(runWithText(rs, "Centred big").font, "Times New Roman");
    const auto ps = paras(*l.doc);
    ASSERT_EQ(ps.size(), 4u);
    // Indices 0 to 3 follow Para's codes: left, centre, right, justify.
    EXPECT_EQ(ps[0].align, 0);
    EXPECT_EQ(ps[1].align, 1);
    EXPECT_EQ(ps[2].align, 2);
    EXPECT_EQ(ps[3].align, 3);
}

TEST(RtfGolden, BytesAreDecodedByTheFontsCodePage)
{
    const Loaded l = golden("codepages.rtf");
    ASSERT_TRUE(l.result.ok);
    // One fixture line per code page; comparing as a list shows which line went wrong.
    const QStringList lines = plainText(*l.doc).split(u'\n');
    const QStringList expected = {
        QString::fromUtf8("café “q”"), // 1252
        QString::fromUtf8("ąŁ"),       // 1250
        QString::fromUtf8("Привет"),   // 1251
        QString::fromUtf8("Αθ"),       // 1253
        QString::fromUtf8("ğş"),       // 1254
        QString::fromUtf8("ąč"),       // 1257
        QString::fromUtf8("é"),        // Mac Roman (10000)
        QString::fromUtf8("é░"),       // 437
        QString::fromUtf8("éÁ"),       // 850
    };
    EXPECT_EQ(lines, expected);
}

TEST(RtfGolden, UnicodeEscapesFallbacksAndSurrogates)
{
    const Loaded l = golden("unicode.rtf");
    ASSERT_TRUE(l.result.ok);
    const QStringList lines = plainText(*l.doc).split(u'\n');
    const QStringList expected = {
        QString::fromUtf8("a“b”c"), // \uc1 with ? fallback
        QString::fromUtf8("dée"),   // \uc0: no fallback
        QString::fromUtf8("f€g"),   // \uc2: two escaped bytes skipped
        QString::fromUtf8("héi"),   // the skip stops at the group's end
        QString::fromUtf8("s😀t"),  // a surrogate pair from two negative \u
        QStringLiteral("n") + QChar(0xFFFF) + QStringLiteral("o"),
    };
    EXPECT_EQ(lines, expected);
}

TEST(RtfGolden, WordPadBulletsWithoutTheirFallbackText)
{
    const Loaded l = golden("bullets_pn.rtf");
    ASSERT_TRUE(l.result.ok);
    EXPECT_EQ(plainText(*l.doc), "One\nTwo\nAfter");
    const auto ps = paras(*l.doc);
    ASSERT_EQ(ps.size(), 3u);
    EXPECT_TRUE(ps[0].bullet);
    EXPECT_TRUE(ps[1].bullet);
    EXPECT_FALSE(ps[2].bullet);
    // Indents are compared in twips as paras reports them.
    EXPECT_EQ(ps[0].ind.indent, 0);
    EXPECT_EQ(ps[0].ind.hanging, 720);
    // Both bulleted paragraphs form one list.
    EXPECT_EQ(l.doc->findBlockByNumber(0).textList(), l.doc->findBlockByNumber(1).textList());
}

TEST(RtfGolden, WordListBulletsWithoutTheirListText)
{
    const Loaded l = golden("bullets_ls.rtf");
    ASSERT_TRUE(l.result.ok);
    EXPECT_EQ(plainText(*l.doc), "Alpha\nBeta\nGamma");
    const auto ps = paras(*l.doc);
    ASSERT_EQ(ps.size(), 3u);
    EXPECT_TRUE(ps[0].bullet);
    EXPECT_TRUE(ps[1].bullet);
    EXPECT_FALSE(ps[2].bullet);
}

TEST(RtfGolden, PicturesPngShppictPreferredScaledAndMetafilesLeftOut)
{
    const Loaded l = golden("pictures.rtf");
    ASSERT_TRUE(l.result.ok);
    // U+FFFC is the character Qt puts in the text where an inline object such as an image sits.
    const QString obj(QChar(0xFFFC));
    // Only two pictures are kept: the third line holds no object character.
    EXPECT_EQ(plainText(*l.doc), "A" + obj + "B\nC" + obj + "D\nEF");
    std::vector<TextRun> pics;
    // Pictures are picked out by a nonzero width; runs never merges them, so each is its own
    // entry.
    for (const TextRun& r : runs(*l.doc))
        if (r.imageW)
            pics.push_back(r);
    ASSERT_EQ(pics.size(), 2u);
    // The first picture keeps 1440 by 720 twips and has a red top-left pixel.
    EXPECT_EQ(pics[0].imageW, 1440);
    EXPECT_EQ(pics[0].imageH, 720);
    EXPECT_EQ(pics[0].imagePixel, qRgb(255, 0, 0));
    EXPECT_EQ(pics[1].imageW, 300); // 600 at 50 %
    EXPECT_EQ(pics[1].imageH, 600); // 300 at 200 %
}

TEST(RtfGolden, JpegPictureIsRead)
{
    // A blue JPEG is made in memory and hex-encoded into a \pict group, so this test needs no
    // fixture file.
    QImage img(10, 10, QImage::Format_RGB32);
    img.fill(Qt::blue);
    QByteArray jpg;
    QBuffer buf(&jpg);
    buf.open(QIODevice::WriteOnly);
    ASSERT_TRUE(img.save(&buf, "JPEG"));
    const Loaded l = load("{\\rtf1 x{\\pict\\jpegblip\\picwgoal150\\pichgoal150 " + jpg.toHex() + "}y}");
    ASSERT_TRUE(l.result.ok);
    EXPECT_EQ(plainText(*l.doc), "x" + QString(QChar(0xFFFC)) + "y");
}

TEST(RtfGolden, TablesInfoStylesAndUnknownDestinationsAreSkipped)
{
    const Loaded l = golden("skipped.rtf");
    ASSERT_TRUE(l.result.ok);
    // Only the body text and the link's shown text remain.
    EXPECT_EQ(plainText(*l.doc), "Body text link");
    // The font table still takes effect: the first run gets the table's font.
    EXPECT_EQ(runs(*l.doc).front().font, "Arial");
}

TEST(RtfGolden, ParagraphIndentsSpacingTabsAndLineBreaks)
{
    const Loaded l = golden("paragraphs.rtf");
    ASSERT_TRUE(l.result.ok);
    // The \line inside the last paragraph shows as a newline here, so the text has five lines but
    // four blocks.
    EXPECT_EQ(plainText(*l.doc), "Indented\nExact\nOneAndHalf\na\tb\nc");
    EXPECT_EQ(l.doc->blockCount(), 4); // \line breaks the line, not the paragraph
    const auto ps = paras(*l.doc);
    ASSERT_EQ(ps.size(), 4u);
    EXPECT_EQ(ps[0].ind.indent, 1080);
    EXPECT_EQ(ps[0].ind.hanging, 360);
    EXPECT_EQ(ps[0].ind.right, 720);
    EXPECT_EQ(ps[0].sb, 120);
    EXPECT_EQ(ps[0].sa, 240);
    // In RTF a positive \sl without \slmult is an at-least height in twips, a negative one is
    // exact, and with \slmult 240 means single spacing, so 360 is one and a half lines.
    EXPECT_EQ(ps[0].sl, 480);
    EXPECT_FALSE(ps[0].slMult);
    EXPECT_EQ(ps[1].sl, -300);
    EXPECT_EQ(ps[2].sl, 360);
    EXPECT_TRUE(ps[2].slMult);
    EXPECT_EQ(ps[3].sl, 0);
}

TEST(RtfGolden, CharacterOffsetsPlainHighlightAndBadColourIndex)
{
    const Loaded l = golden("character.rtf");
    ASSERT_TRUE(l.result.ok);
    const auto rs = runs(*l.doc);
    // A superscript of 90 twips at 7.5 points; for "s" and "t" only the direction of the offset is
    // checked.
    EXPECT_EQ(runWithText(rs, "sup").offset, 90);
    EXPECT_EQ(runWithText(rs, "sup").size, 7.5);
    EXPECT_EQ(runWithText(rs, "sub").offset, -30);
    EXPECT_GT(runWithText(rs, "s").offset, 0);
    EXPECT_LT(runWithText(rs, "t").offset, 0);
    EXPECT_EQ(runWithText(rs, "mono").font, "Courier New");
    EXPECT_EQ(runWithText(rs, "mono").size, 15.0);
    EXPECT_EQ(runWithText(rs, "plain").font, "Arial");
    EXPECT_EQ(runWithText(rs, "plain").size, 12.0);
    EXPECT_EQ(runWithText(rs, "hi").highlight, qRgb(255, 255, 0));
    const TextRun& all = runWithText(rs, "all");
    EXPECT_TRUE(all.bold && all.italic && all.underline && all.strike);
    EXPECT_EQ(all.color, qRgb(0, 0, 255));
    // An out-of-range colour index leaves the automatic colour, 0.
    EXPECT_EQ(runWithText(rs, "badcolour").color, 0u);
}

// One damaged fixture: the test-name suffix, the file, the text expected after best-effort
// reading, and whether a warning is expected.
struct DamagedCase {
    const char* name;
    const char* file;
    const char* text;
    bool warned;
};

class RtfDamaged : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(RtfDamaged, GivesABestEffortDocument)
{
    const Loaded l = golden(GetParam().file);
    ASSERT_TRUE(l.result.ok);
    EXPECT_EQ(plainText(*l.doc), QString::fromUtf8(GetParam().text));
    // Only whether some warning was given is compared, not its wording.
    EXPECT_EQ(!l.result.warning.isEmpty(), GetParam().warned);
}

// A stray closing brace and a trailer after the document read without warning, while a bad hex
// digit and a cut-off file warn.
const DamagedCase kDamaged[] = {
    {"badHexDigit", "damaged_hex.rtf", "azzb cé", true},
    {"truncated", "truncated.rtf", "first\nsecond bold", true},
    {"strayBraceEndsTheDocument", "stray_brace.rtf", "kept", false},
    {"pageTrailerAfterTheDocument", "with_trailer.rtf", "doc", false},
};

// The lambda names each instance after its case, for example
// Files/RtfDamaged.GivesABestEffortDocument/truncated.
INSTANTIATE_TEST_SUITE_P(Files, RtfDamaged, ::testing::ValuesIn(kDamaged),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RtfDamagedInput, DeepNestingIsBoundedAndTheRestIsRead)
{
    // 200000 nested groups around "deep": the reader must drop the over-deep text, warn, and still
    // read "b" after the groups close.
    QByteArray rtf = "{\\rtf1 a";
    rtf += QByteArray(200000, '{');
    rtf += "deep";
    rtf += QByteArray(200000, '}');
    rtf += "b}";
    const Loaded l = load(rtf);
    ASSERT_TRUE(l.result.ok);
    EXPECT_FALSE(l.result.warning.isEmpty());
    EXPECT_EQ(plainText(*l.doc), "ab");
}

TEST(RtfDamagedInput, NotRichTextIsAClearError)
{
    const Loaded l = load("Hello, plain text");
    EXPECT_FALSE(l.result.ok);
    EXPECT_TRUE(l.result.error.contains("not rich text"));
    EXPECT_TRUE(load("").result.error.contains("not rich text"));
}

TEST(RtfDamagedInput, OversizedParametersAndBlobsAreHarmless)
{
    const Loaded l = load("{\\rtf1 a\\bin99999999999 xyz}b\\fs-5 c\\li99999999999 d\\u99999999 e"
                          "\\uc99999 f\\cf-3 g\\f-7 h\\'");
    ASSERT_TRUE(l.result.ok);
    // \bin swallowed the rest as its blob: a truncated document.
    EXPECT_EQ(plainText(*l.doc), "a");
}

TEST(RtfTokenizer, SplitsControlWordsSymbolsTextHexAndBlobs)
{
    // Each next() returns one token in input order, and End once the input is used up.
    RtfTokenizer t("{\\b0 x\\fs-24y\\'e9\\~\\bin3 a}b\\par}");
    using K = RtfToken::Kind;
    RtfToken k = t.next();
    EXPECT_EQ(k.kind, K::GroupOpen);
    k = t.next();
    EXPECT_EQ(k.kind, K::ControlWord);
    EXPECT_EQ(k.word, "b");
    EXPECT_TRUE(k.hasParam);
    // hasParam is set because a number follows the control word.
    EXPECT_EQ(k.param, 0);
    k = t.next();
    EXPECT_EQ(k.kind, K::Text); // the delimiting space was eaten
    EXPECT_EQ(k.word, "x");
    k = t.next();
    EXPECT_EQ(k.word, "fs");
    // A minus sign is part of the parameter.
    EXPECT_EQ(k.param, -24);
    k = t.next();
    EXPECT_EQ(k.word, "y"); // a non-space delimiter is text
    k = t.next();
    EXPECT_EQ(k.kind, K::HexByte);
    // The two hex digits after \' become one byte value.
    EXPECT_EQ(k.byte, 0xE9);
    k = t.next();
    EXPECT_EQ(k.kind, K::ControlSymbol);
    EXPECT_EQ(k.symbol, '~');
    k = t.next();
    // \bin3 takes exactly three raw bytes after its delimiting space, so the brace among them is
    // not a group close.
    EXPECT_EQ(k.kind, K::Binary);
    EXPECT_EQ(k.word, "a}b"); // raw bytes, braces included
    k = t.next();
    EXPECT_EQ(k.word, "par");
    EXPECT_EQ(t.next().kind, K::GroupClose);
    EXPECT_EQ(t.next().kind, K::End);
}

} // namespace

namespace {

TEST(RtfFontTable, EscapedBytesInAFontNameUseTheFontsCodePage)
{
    // Two fonts differ only in charset, and each name's escaped byte is decoded with its own
    // font's charset.
    const Loaded l = load("{\\rtf1{\\fonttbl{\\f0\\fcharset204 \\'c0rial;}{\\f1\\fcharset0 Caf\\'e9;}}"
                          "\\f0 a\\f1 b\\par}");
    ASSERT_TRUE(l.result.ok);
    const auto rs = runs(*l.doc);
    // "a" and "b" differ in font, so they are not merged, and the final \par adds no newline run.
    ASSERT_EQ(rs.size(), 2u);
    EXPECT_EQ(rs[0].font, QString::fromUtf8("Аrial"));
    EXPECT_EQ(rs[1].font, QString::fromUtf8("Café"));
}

} // namespace

namespace {

TEST(RtfLists, NumberedListsKeepTheirNumbersAsTextAndGetNoBullet)
{
    // The first paragraph uses a \pntext number with a \pn destination, the second a \listtext
    // number with \ls2, and the third a \listtext byte with \ls1.
    const Loaded l = load("{\\rtf1{\\fonttbl{\\f0 Arial;}}\\pard{\\pntext\\f0 1.\\tab}{\\*\\pn\\pnlvlbody\\pndec"
                          "{\\pntxta .}}\\fi-360\\li360 First\\par{\\listtext\\pard\\plain 2)\\tab}\\ls2 Second\\par"
                          "{\\listtext\\f0\\'b7\\tab}\\ls1 Dot\\par}");
    ASSERT_TRUE(l.result.ok);
    EXPECT_EQ(plainText(*l.doc), "1.\tFirst\n2)\tSecond\nDot");
    const auto ps = paras(*l.doc);
    ASSERT_EQ(ps.size(), 3u);
    // Numbers stay in the text and give no bullet; only the paragraph whose list text is a single
    // escaped byte, not a number, is read as bulleted.
    EXPECT_FALSE(ps[0].bullet);
    EXPECT_FALSE(ps[1].bullet);
    EXPECT_TRUE(ps[2].bullet);
}

} // namespace
