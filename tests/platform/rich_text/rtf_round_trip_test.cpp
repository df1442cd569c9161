// Write -> read must give back the same text, runs, paragraphs and pictures for every format
// the editor can make.

#include "platform/rich_text/rich_text_format.h"
#include "platform/rich_text/rtf_reader.h"
#include "platform/rich_text/rtf_writer.h"
#include "rich_text_test_support.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QUrl>

#include <functional>

using qm::platform::RtfReader;
using qm::platform::RtfReadOptions;
using qm::platform::RtfReadResult;
using qm::platform::RtfWriter;
namespace rich_text = qm::platform::rich_text;

using namespace qmtest;

namespace {

// A character format with one font family and a point size, the base the cases build on.
QTextCharFormat font(const QString& family, double size)
{
    QTextCharFormat f;
    f.setFontFamilies({family});
    f.setFontPointSize(size);
    return f;
}

// Takes the format by value, so the change lands on a copy and kBase is left as it was.
QTextCharFormat with(QTextCharFormat f, const std::function<void(QTextCharFormat&)>& change)
{
    change(f);
    return f;
}

// Reads the block format under the cursor, lets the caller change it, and writes it back to that
// block.
void paragraph(QTextCursor& c, const std::function<void(QTextBlockFormat&)>& change)
{
    QTextBlockFormat f = c.blockFormat();
    change(f);
    c.setBlockFormat(f);
}

// A named document builder; name becomes the parameterised test's suffix, and build fills an empty
// document.
struct DocCase {
    const char* name;
    std::function<void(QTextDocument&)> build;
};

// Text in the cases is inserted with this format or with font(), so every run sets family and size
// and none depends on the document's default font.
const QTextCharFormat kBase = font(QStringLiteral("Liberation Sans"), 12);

const DocCase kCases[] = {
    {"plain", [](QTextDocument& d) { QTextCursor(&d).insertText(QStringLiteral("Hello world"), kBase); }},
    {"characterFormats",
     [](QTextDocument& d) {
         QTextCursor c(&d);
         c.insertText("bold ", with(kBase, [](auto& f) { f.setFontWeight(QFont::Bold); }));
         c.insertText("italic ", with(kBase, [](auto& f) { f.setFontItalic(true); }));
         c.insertText("under ", with(kBase, [](auto& f) { f.setFontUnderline(true); }));
         c.insertText("struck ", with(kBase, [](auto& f) { f.setFontStrikeOut(true); }));
         c.insertText("all", with(kBase, [](auto& f) {
                          f.setFontWeight(QFont::Bold);
                          f.setFontItalic(true);
                          f.setFontUnderline(true);
                          f.setFontStrikeOut(true);
                      }));
         c.insertText(" plain", kBase);
     }},
    {"markingColours",
     [](QTextDocument& d) {
         QTextCursor c(&d);
         // being-checked, found-mistake, hand-fix, left-for-later, a user colour, automatic
         c.insertText("checking ", with(kBase, [](auto& f) {
                          f.setForeground(QColor(128, 0, 0));
                          f.setFontStrikeOut(true);
                      }));
         c.insertText("mistake ", with(kBase, [](auto& f) {
                          f.setForeground(QColor(0, 128, 0));
                          f.setFontUnderline(true);
                      }));
         c.insertText("handfix ", with(kBase, [](auto& f) { f.setForeground(QColor(0, 0, 128)); }));
         c.insertText("later ", with(kBase, [](auto& f) { f.setForeground(QColor(0, 0, 255)); }));
         c.insertText("red ", with(kBase, [](auto& f) { f.setForeground(QColor(255, 0, 0)); }));
         c.insertText("auto", kBase);
         c.insertText(" marked", with(kBase, [](auto& f) { f.setBackground(QColor(255, 255, 0)); }));
     }},
    {"offsetsAndSizes",
     [](QTextDocument& d) {
         QTextCursor c(&d);
         c.insertText("x", font("Liberation Sans", 15));
         QTextCharFormat sup = font("Liberation Sans", 7.5);
         // Offsets are given in twips together with the run's size: 90 up and 30 down at 7.5
         // points, and an uneven 72 up at 6 points.
         rich_text::setCharOffsetTwips(sup, 90, 7.5);
         c.insertText("2", sup);
         QTextCharFormat sub = font("Liberation Sans", 7.5);
         rich_text::setCharOffsetTwips(sub, -30, 7.5);
         c.insertText("i", sub);
         QTextCharFormat odd = font("Liberation Sans", 6);
         rich_text::setCharOffsetTwips(odd, 72, 6);
         c.insertText("k", odd);
         // Other families and sizes, including a half-point 9.5 and a large 72.
         c.insertText(" serif", font("Liberation Serif", 20));
         c.insertText(" mono", font("DejaVu Sans Mono", 9.5));
         c.insertText(" huge", font("Liberation Sans", 72));
     }},
    {"paragraphFormats",
     [](QTextDocument& d) {
         QTextCursor c(&d);
         const Qt::Alignment aligns[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight, Qt::AlignJustify};
         // insertBlock comes before every paragraph but the first, giving four blocks that paras
         // reports as alignment codes 0 to 3 in order.
         for (int i = 0; i < 4; ++i) {
             if (i)
                 c.insertBlock();
             paragraph(c, [&](auto& f) { f.setAlignment(aligns[i]); });
             c.insertText(QStringLiteral("aligned %1").arg(i), kBase);
         }
         c.insertBlock();
         paragraph(c, [](auto& f) {
             f.setAlignment(Qt::AlignLeft);
             rich_text::setIndents(f, {1140, 570, 300}, false, 0);
             rich_text::setLineSpacing(f, {552, false});
             // Margins are given in twips and converted with twipsToUnits, so paras reads back 120
             // and 240.
             f.setTopMargin(rich_text::twipsToUnits(120));
             f.setBottomMargin(rich_text::twipsToUnits(240));
         });
         c.insertText("indented and double spaced", kBase);
         c.insertBlock();
         paragraph(c, [](auto& f) {
             rich_text::setIndents(f, {0, 0, 0}, false, 0);
             // A negative spacing value, as in the golden test's exact spacing, with zero margins.
             rich_text::setLineSpacing(f, {-300, false});
             f.setTopMargin(0);
             f.setBottomMargin(0);
         });
         c.insertText("exact", kBase);
         c.insertBlock();
         paragraph(c, [](auto& f) {
             // Negative values place this paragraph partly outside the margin.
             rich_text::setIndents(f, {-200, -400, 0}, false, 0);
             rich_text::setLineSpacing(f, {360, true});
         });
         c.insertText("one and a half, outdented", kBase);
     }},
    {"bullets",
     [](QTextDocument& d) {
         QTextCursor c(&d);
         c.insertText("first", kBase);
         c.insertBlock();
         c.insertText("second", kBase);
         c.insertBlock();
         c.insertText("plain", kBase);
         c.insertBlock();
         c.insertText("indented bullet", kBase);
         // Bullets are set by block number after all text exists: the first two share a gap of
         // 284, and the last gets its indents first and then a bullet with a gap of 0.
         rich_text::setBullet(&d, d.findBlockByNumber(0), true, 284);
         rich_text::setBullet(&d, d.findBlockByNumber(1), true, 284);
         QTextCursor b(d.findBlockByNumber(3));
         paragraph(b, [](auto& f) { rich_text::setIndents(f, {720, 360, 0}, false, 0); });
         rich_text::setBullet(&d, d.findBlockByNumber(3), true, 0);
     }},
    {"picture",
     [](QTextDocument& d) {
         // An 8 by 6 image is registered under a URL, and the image format names it; runOf looks
         // that URL up again to read the first pixel.
         QImage img(8, 6, QImage::Format_RGB32);
         img.fill(QColor(200, 30, 40));
         d.addResource(QTextDocument::ImageResource, QUrl("test:pic"), img);
         QTextCursor c(&d);
         c.insertText("before ", kBase);
         QTextImageFormat f;
         f.merge(kBase);
         f.setObjectType(QTextFormat::ImageObject);
         f.setName("test:pic");
         // 1200 by 900 twips go in as document units, and runs turns them back into twips for the
         // comparison.
         f.setWidth(rich_text::twipsToUnits(1200));
         f.setHeight(rich_text::twipsToUnits(900));
         c.insertImage(f);
         c.insertText(" after", kBase);
     }},
    {"nonAscii",
     [](QTextDocument& d) {
         QTextCursor c(&d);
         // Mixed scripts, an emoji outside the BMP, a tab, then a line separator, a no-break
         // space, the RTF special characters backslash and braces, and a non-ASCII font name.
         c.insertText(QString::fromUtf8("café – naïve “quotes” 😀 Ελληνικά Кириллица ĄŁ ß\ttab"), kBase);
         c.insertText(QString(QChar::LineSeparator) + "next" + QChar(0x00A0) + "\\{braces}", kBase);
         c.insertText(QString::fromUtf8(" Ünïcödé font"), font(QString::fromUtf8("Śans Ünicode"), 11));
     }},
    {"emptyParagraphs",
     [](QTextDocument& d) {
         QTextCursor c(&d);
         c.insertText("a", kBase);
         // Two empty blocks carry a 20 point character format with no text, and the document ends
         // in an empty paragraph, which must survive the trailing-\par rule.
         c.insertBlock(QTextBlockFormat(), font("Liberation Sans", 20));
         c.insertBlock(QTextBlockFormat(), font("Liberation Sans", 20));
         c.insertBlock(QTextBlockFormat(), kBase);
         c.insertText("b", kBase);
         c.insertBlock(QTextBlockFormat(), kBase);
     }},
};

class RtfRoundTrip : public ::testing::TestWithParam<DocCase> {};

TEST_P(RtfRoundTrip, WriteThenReadGivesTheSameDocument)
{
    QTextDocument original;
    GetParam().build(original);
    // The RTF goes into each failure message, so a broken case shows what was written.
    const QByteArray rtf = RtfWriter::write(original);

    QTextDocument back;
    QTextCursor c(&back);
    const RtfReadResult r = RtfReader::read(rtf, c);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    // A document written by RtfWriter must read back without warnings.
    EXPECT_TRUE(r.warning.isEmpty()) << r.warning.toStdString();
    EXPECT_EQ(plainText(back), plainText(original)) << rtf.toStdString();
    // Pictures are covered here too, through their size and first pixel in each TextRun.
    EXPECT_EQ(runs(back), runs(original)) << rtf.toStdString();
    EXPECT_EQ(paras(back), paras(original)) << rtf.toStdString();
    // And the result writes out byte for byte the same.
    EXPECT_EQ(RtfWriter::write(back), rtf);
}

INSTANTIATE_TEST_SUITE_P(Documents, RtfRoundTrip, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RtfRoundTrip, RangeInsertedElsewhereKeepsItsRunsAndParagraphs)
{
    QTextDocument src;
    QTextCursor c(&src);
    c.insertText("abc", with(kBase, [](auto& f) { f.setFontWeight(QFont::Bold); }));
    c.insertBlock();
    paragraph(c, [](auto& f) { f.setAlignment(Qt::AlignHCenter); });
    c.insertText("def", kBase);
    // "abc" sits at positions 0 to 2, the break at 3, and "def" at 4 to 6; the end is exclusive,
    // so 1 to 6 covers "bc", the break and "de".
    const QByteArray rtf = RtfWriter::writeRange(src, 1, 6); // "bc\nde"

    QTextDocument dst;
    QTextCursor d(&dst);
    d.insertText("[]", kBase);
    // Position 1 lies between '[' and ']', so the inserted range splits the existing paragraph.
    d.setPosition(1);
    RtfReadOptions o;
    // The input is read as a fragment: not as a whole document, and without giving the last
    // paragraph's format to the paragraph it ends in.
    o.wholeDocument = false;
    o.applyLastParagraph = false;
    ASSERT_TRUE(RtfReader::read(rtf, d, o).ok);
    EXPECT_EQ(plainText(dst), "[bc\nde]");
    const std::vector<TextRun> rs = runs(dst);
    ASSERT_GE(rs.size(), 3u);
    EXPECT_FALSE(rs[0].bold);                  // "["
    EXPECT_TRUE(rs[1].bold);                   // "bc"
    EXPECT_EQ(rs[1].text, "bc");
    // The paragraph the insertion ends in keeps its own (left) alignment.
    EXPECT_EQ(paras(dst).back().align, 0);
    // The first paragraph is the destination's own, with "bc" merged into it, and it stays
    // left-aligned too.
    EXPECT_EQ(paras(dst).front().align, 0);
}

TEST(RtfRoundTrip, WholeDocumentFinalParIsNotAnExtraParagraph)
{
    QTextDocument doc;
    QTextCursor c(&doc);
    // The last \par of a whole document ends a paragraph without adding one; a second \par before
    // it gives one empty last paragraph, hence the trailing newline.
    ASSERT_TRUE(RtfReader::read("{\\rtf1 one\\par two\\par}", c).ok);
    EXPECT_EQ(plainText(doc), "one\ntwo");
    QTextDocument doc2;
    QTextCursor c2(&doc2);
    ASSERT_TRUE(RtfReader::read("{\\rtf1 one\\par\\par}", c2).ok);
    EXPECT_EQ(plainText(doc2), "one\n");
}

TEST(RtfWriterOutput, HeaderTablesAndParagraphLinesHaveTheExpectedShape)
{
    QTextDocument doc;
    QTextCursor c(&doc);
    c.insertText("blue", with(kBase, [](auto& f) {
                     f.setForeground(QColor(0, 0, 255));
                     f.setFontWeight(QFont::Bold);
                 }));
    c.insertBlock();
    c.insertText(QString::fromUtf8("é"), kBase);
    const QByteArray rtf = RtfWriter::write(doc);
    // Header: RTF version 1, ANSI with code page 1252, and default font 0.
    EXPECT_TRUE(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1252\\deff0")) << rtf.toStdString();
    // The colour table starts with an empty entry, RTF's automatic colour, so blue is index 1 and
    // the run switches to it with \cf1.
    EXPECT_TRUE(rtf.contains("{\\colortbl ;\\red0\\green0\\blue255;}")) << rtf.toStdString();
    EXPECT_TRUE(rtf.contains("\\u233?")) << rtf.toStdString();
    // Each paragraph ends with \par and CRLF, and the next starts with \pard to reset paragraph
    // formatting.
    EXPECT_TRUE(rtf.contains("\\par\r\n\\pard")) << rtf.toStdString();
    // Cutting the colour switch out leaves the text in the automatic colour.
    QByteArray cut = rtf;
    // Removing only \cf1 leaves the run's other controls, so bold survives while the colour falls
    // back to automatic.
    cut.replace("\\cf1", "");
    QTextDocument back;
    QTextCursor b(&back);
    ASSERT_TRUE(RtfReader::read(cut, b).ok);
    EXPECT_EQ(runs(back).front().color, 0u);
    EXPECT_TRUE(runs(back).front().bold);
}

} // namespace
