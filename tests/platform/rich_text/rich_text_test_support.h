/*
 * Turns a QTextDocument into flat value lists so tests can compare documents by what they show
 * rather than by how Qt split them into fragments. runs walks each block and fragment, reduces
 * each fragment's character format to a TextRun through runOf, and merges neighbours whose formats
 * match. paras reduces each block's format to a Para, and plainText gives the raw text with both
 * separator kinds as newlines. TextRun and Para define equality and PrintTo, so whole vectors can
 * be compared with EXPECT_EQ and printed when they differ. readFixture loads test input files from
 * the source tree.
 */
#pragma once

// Reading a document back as runs and paragraphs, to compare documents by what they show.

#include "platform/rich_text/rich_text_format.h"

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QString>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QUrl>

#include <ostream>
#include <vector>

namespace qmtest {

// One stretch of text with a single character format; the defaulted == compares every field
// including text, which is why runs clears text before comparing formats.
struct TextRun {
    QString text;
    bool bold = false, italic = false, underline = false, strike = false;
    QRgb color = 0;      // 0: automatic
    QRgb highlight = 0;
    int offset = 0;
    // Point size; a format without its own size gets the document's default, so an inherited
    // default size and an explicit equal size compare equal.
    double size = 0;
    QString font;
    int imageW = 0, imageH = 0; // twips, for a picture
    // Top-left pixel of the picture resource, or 0 when none could be loaded, so pictures of
    // different content compare unequal.
    QRgb imagePixel = 0;
    bool operator==(const TextRun&) const = default;
};

struct Para {
    int align = 0; // 0 left 1 centre 2 right 3 justify
    qm::platform::rich_text::ParagraphIndents ind;
    bool bullet = false;
    int gap = 0;
    int sl = 0;
    bool slMult = false;
    int sb = 0, sa = 0;
    // Compares the indent fields one by one rather than the ParagraphIndents value as a whole.
    bool operator==(const Para& o) const
    {
        return align == o.align && ind.indent == o.ind.indent && ind.hanging == o.ind.hanging
            && ind.right == o.ind.right && bullet == o.bullet && gap == o.gap && sl == o.sl
            && slMult == o.slMult && sb == o.sb && sa == o.sa;
    }
};

// GoogleTest calls this to print a TextRun in a failed assertion; colours go out in hex, and the
// stream is put back to decimal for the fields after them.
inline void PrintTo(const TextRun& r, std::ostream* os)
{
    *os << "{\"" << r.text.toStdString() << "\" b" << r.bold << " i" << r.italic << " u" << r.underline
        << " s" << r.strike << " c" << std::hex << r.color << " h" << r.highlight << std::dec
        << " off" << r.offset << " sz" << r.size << " " << r.font.toStdString() << " img" << r.imageW
        << "x" << r.imageH << "}";
}

// Same for Para; an 'm' after the spacing value marks a multiple rather than a twip amount.
inline void PrintTo(const Para& p, std::ostream* os)
{
    *os << "{al" << p.align << " ind" << p.ind.indent << " hang" << p.ind.hanging << " r" << p.ind.right
        << " bul" << p.bullet << " gap" << p.gap << " sl" << p.sl << (p.slMult ? "m" : "") << " sb" << p.sb
        << " sa" << p.sa << "}";
}

// Reduces a character format to the fields the tests compare, filling unset size and family from
// the document so two documents with the same default font agree.
inline TextRun runOf(const QTextDocument& doc, const QTextCharFormat& f)
{
    TextRun r;
    // Weights above Medium, such as DemiBold or Bold, count as bold; Normal and Medium do not.
    r.bold = f.fontWeight() > QFont::Medium;
    r.italic = f.fontItalic();
    r.underline = f.fontUnderline();
    r.strike = f.fontStrikeOut();
    // A colour is recorded only when a brush is set and is not NoBrush; QColor::rgb() carries a
    // full alpha byte, so even black gives a nonzero value and 0 stays free to mean automatic.
    if (f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush)
        r.color = f.foreground().color().rgb();
    if (f.hasProperty(QTextFormat::BackgroundBrush) && f.background().style() != Qt::NoBrush)
        r.highlight = f.background().color().rgb();
    r.offset = qm::platform::rich_text::charOffsetTwips(f);
    r.size = f.hasProperty(QTextFormat::FontPointSize) ? f.fontPointSize() : doc.defaultFont().pointSizeF();
    const QStringList fams = f.fontFamilies().toStringList();
    // Only the first family is kept; an empty list falls back to the default font's family.
    r.font = fams.isEmpty() ? doc.defaultFont().family() : fams.first();
    // Width and height are document units turned into twips; the pixel comes from the resource
    // named by the format, and is 0 when that resource is not a loadable image.
    if (f.isImageFormat()) {
        const QTextImageFormat im = f.toImageFormat();
        r.imageW = qm::platform::rich_text::unitsToTwips(im.width());
        r.imageH = qm::platform::rich_text::unitsToTwips(im.height());
        const QImage img = doc.resource(QTextDocument::ImageResource, QUrl(im.name())).value<QImage>();
        r.imagePixel = img.isNull() ? 0 : img.pixel(0, 0);
    }
    return r;
}

// Runs of equal formatting, merged across fragment boundaries; one "\n" run per paragraph break.
inline std::vector<TextRun> runs(const QTextDocument& doc)
{
    std::vector<TextRun> out;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        // Each block after the first is preceded by a lone newline run, so a document of n
        // paragraphs holds n-1 such runs.
        if (b != doc.begin())
            { TextRun br; br.text = QStringLiteral("\n"); out.push_back(br); }
        for (QTextBlock::iterator it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment fr = it.fragment();
            TextRun r = runOf(doc, fr.charFormat());
            r.text = fr.text();
            // Merging skips pictures and never joins onto a newline run. Formats are compared with
            // text cleared: fragments "bo" and "ld" with equal bold formats become one run "bold",
            // while "bold " followed by a plain "x" stay two.
            if (!out.empty() && r.imageW == 0 && out.back().imageW == 0 && out.back().text != u"\n") {
                TextRun a = out.back();
                a.text.clear();
                TextRun c = r;
                c.text.clear();
                if (a == c) {
                    out.back().text += r.text;
                    continue;
                }
            }
            out.push_back(r);
        }
    }
    return out;
}

inline std::vector<Para> paras(const QTextDocument& doc)
{
    std::vector<Para> out;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        const QTextBlockFormat f = b.blockFormat();
        Para p;
        // Vertical bits are masked off; the flags are tried in the order centre, justify, right,
        // so a combined flag takes the first match and anything else falls through to 0.
        const Qt::Alignment a = f.alignment() & Qt::AlignHorizontal_Mask;
        p.align = (a & Qt::AlignHCenter) ? 1 : (a & Qt::AlignJustify) ? 3 : (a & Qt::AlignRight) ? 2 : 0;
        p.ind = qm::platform::rich_text::indentsOf(b);
        p.bullet = qm::platform::rich_text::hasBullet(b);
        p.gap = qm::platform::rich_text::bulletGapOf(b);
        const qm::platform::rich_text::LineSpacing s = qm::platform::rich_text::lineSpacingOf(f);
        p.sl = s.sl;
        p.slMult = s.multiple;
        // Space before and after is kept in twips so it compares directly with twip values written
        // in the tests.
        p.sb = qm::platform::rich_text::unitsToTwips(f.topMargin());
        p.sa = qm::platform::rich_text::unitsToTwips(f.bottomMargin());
        out.push_back(p);
    }
    return out;
}

inline QString plainText(const QTextDocument& doc)
{
    // toRawText keeps Qt's paragraph and line separators; mapping both to '\n' makes a line break
    // and a paragraph break look alike here, so paragraph counts must be checked with blockCount
    // or paras.
    QString t = doc.toRawText();
    for (QChar& c : t)
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator)
            c = u'\n';
    return t;
}

inline QByteArray readFixture(const QString& name)
{
    // QM_TEST_SOURCE_DIR must expand to a string literal, since it is joined to the path by
    // literal concatenation.
    QFile f(QStringLiteral(QM_TEST_SOURCE_DIR "/platform/rich_text/") + name);
    // A missing or unreadable file gives an empty array rather than an error, and callers check
    // for that.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

} // namespace qmtest
