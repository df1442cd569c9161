/*
 * Serialises a QTextDocument, or a character range of it, to RTF in one pass. Writer::run walks
 * blocks and fragments and writes each paragraph's \pard properties and each run's full \plain
 * properties into body_. While it does, fontIndex and colorIndex collect the fonts and colours
 * used. The font and colour tables go ahead of the body but are built only after it is finished,
 * because their indices are handed out while the body is written.
 */
#include "platform/rich_text/rtf_writer.h"

#include "platform/rich_text/rich_text_format.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <vector>

namespace qm::platform {

namespace {

using rich_text::unitsToTwips;

class Writer {
public:
    explicit Writer(const QTextDocument& doc) : doc_(doc) {}
    QByteArray run(int from, int to, bool wholeDocument);

private:
    int fontIndex(const QString& name);
    int colorIndex(const QColor& c);
    QByteArray charProps(const QTextCharFormat& f);
    void paragraphStart(const QTextBlock& block);
    void text(QStringView s);
    void picture(const QTextImageFormat& f);
    void num(const char* word, int v);

    const QTextDocument& doc_;
    // The body is buffered here until the tables are known.
    QByteArray body_;
    // This is the font table in first-use order; the index in the vector is the \fN number.
    std::vector<QString> fonts_;
    // This is the colour table without its automatic entry, so element i is written as \cf(i+1).
    std::vector<QColor> colors_;
    // This is the Symbol font's index, set the first time a bullet needs it. While it stays -1, no
    // table entry gets charset 2.
    int symbolFont_ = -1;
};

void Writer::num(const char* word, int v)
{
    body_ += '\\';
    body_ += word;
    body_ += QByteArray::number(v);
}

int Writer::fontIndex(const QString& name)
{
    const auto it = std::find(fonts_.begin(), fonts_.end(), name);
    if (it != fonts_.end())
        return static_cast<int>(it - fonts_.begin());
    fonts_.push_back(name);
    return static_cast<int>(fonts_.size()) - 1;
}

// Colours are matched on rgb(), which ignores alpha, so colours that differ only in alpha share
// one entry.
int Writer::colorIndex(const QColor& c)
{
    const QRgb rgb = c.rgb();
    for (size_t i = 0; i < colors_.size(); ++i)
        if (colors_[i].rgb() == rgb)
            return static_cast<int>(i) + 1; // entry 0 is the automatic colour
    colors_.push_back(c);
    return static_cast<int>(colors_.size());
}

QByteArray Writer::charProps(const QTextCharFormat& f)
{
    // \plain makes each run restate its properties rather than inherit them from the previous run.
    // The trailing space added at the end separates the last control word from the text.
    QByteArray out = "\\plain";
    if (f.fontWeight() > QFont::Medium)
        out += "\\b";
    if (f.fontItalic())
        out += "\\i";
    if (f.fontUnderline())
        out += "\\ul";
    if (f.fontStrikeOut())
        out += "\\strike";
    // The colour switch never comes last, so cutting "\cfN" out of the text leaves valid RTF.
    if (f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush)
        out += "\\cf" + QByteArray::number(colorIndex(f.foreground().color()));
    if (f.hasProperty(QTextFormat::BackgroundBrush) && f.background().style() != Qt::NoBrush)
        out += "\\highlight" + QByteArray::number(colorIndex(f.background().color()));
    const double pt = rich_text::pointSizeOf(f, doc_);
    if (const int off = f.intProperty(rich_text::CharOffsetTwips); off != 0) {
        const int halfPoints = static_cast<int>(std::lround(std::abs(off) / 10.0));
        out += (off > 0 ? "\\up" : "\\dn") + QByteArray::number(halfPoints);
        if (halfPoints * 10 != std::abs(off))
            out += "\\qmoffset" + QByteArray::number(off); // exact twips; others ignore it
    } else if (f.verticalAlignment() == QTextCharFormat::AlignSuperScript) {
        out += "\\super";
    } else if (f.verticalAlignment() == QTextCharFormat::AlignSubScript) {
        out += "\\sub";
    }
    QString family;
    const QStringList fams = f.fontFamilies().toStringList();
    if (!fams.isEmpty() && !fams.first().isEmpty())
        family = fams.first();
    else
        family = doc_.defaultFont().family();
    out += "\\f" + QByteArray::number(fontIndex(family));
    // The size is written in half-points, using 12 pt when the size is unknown and never less than
    // 1: 10.5 pt gives \fs21.
    const int halfPoints = std::max(1, static_cast<int>(std::lround((pt > 0 ? pt : 12.0) * 2.0)));
    out += "\\fs" + QByteArray::number(halfPoints);
    out += ' ';
    return out;
}

void Writer::paragraphStart(const QTextBlock& block)
{
    const QTextBlockFormat f = block.blockFormat();
    body_ += "\\pard";
    const bool bullet = rich_text::hasBullet(block);
    // The bullet is written twice. \pntext holds the visible symbol for readers that skip the
    // ignorable \*\pn group, and that group describes the bullet to readers that understand it.
    if (bullet) {
        if (symbolFont_ < 0)
            symbolFont_ = fontIndex(QStringLiteral("Symbol"));
        body_ += "{\\pntext\\f" + QByteArray::number(symbolFont_) + "\\'b7\\tab}";
        body_ += "{\\*\\pn\\pnlvlblt\\pnf" + QByteArray::number(symbolFont_);
        num("pnindent", rich_text::bulletGapOf(block));
        body_ += "{\\pntxtb\\'b7}}";
    }
    const Qt::Alignment a = f.alignment() & Qt::AlignHorizontal_Mask;
    if (a & Qt::AlignHCenter)
        body_ += "\\qc";
    else if (a & Qt::AlignJustify)
        body_ += "\\qj";
    else if (a & Qt::AlignRight)
        body_ += "\\qr";
    const rich_text::ParagraphIndents ind = rich_text::indentsOf(block);
    // A hanging indent is a negative first-line indent, and \li is the edge of the wrapped lines.
    // Indent 360 with hanging 360 therefore writes \fi-360\li720.
    if (ind.hanging != 0)
        num("fi", -ind.hanging);
    if (ind.indent + ind.hanging != 0)
        num("li", ind.indent + ind.hanging);
    if (ind.right != 0)
        num("ri", ind.right);
    if (f.topMargin() != 0)
        num("sb", unitsToTwips(f.topMargin()));
    if (f.bottomMargin() != 0)
        num("sa", unitsToTwips(f.bottomMargin()));
    const rich_text::LineSpacing sl = rich_text::lineSpacingOf(f);
    if (sl.sl != 0) {
        num("sl", sl.sl);
        num("slmult", sl.multiple ? 1 : 0);
    }
}

// Escapes RTF specials and turns tab, line separator, no-break space and the special hyphens into
// control forms. Other control characters and the paragraph-separator, object-replacement and
// frame-marker characters are dropped.
void Writer::text(QStringView s)
{
    for (qsizetype i = 0; i < s.size(); ++i) {
        const char16_t u = s[i].unicode();
        switch (u) {
        case u'\\': body_ += "\\\\"; continue;
        case u'{': body_ += "\\{"; continue;
        case u'}': body_ += "\\}"; continue;
        case u'\t': body_ += "\\tab "; continue;
        case 0x2028: body_ += "\\line "; continue;
        case 0x00A0: body_ += "\\~"; continue;
        case 0x00AD: body_ += "\\-"; continue;
        case 0x2011: body_ += "\\_"; continue;
        default: break;
        }
        if (u < 0x20 || u == 0x2029 || u == 0xFFFC || u == 0xFDD0 || u == 0xFDD1)
            continue;
        if (u < 0x80) {
            body_ += static_cast<char>(u);
            continue;
        }
        const int v = u > 32767 ? static_cast<int>(u) - 65536 : static_cast<int>(u);
        body_ += "\\u" + QByteArray::number(v) + '?';
    }
}

void Writer::picture(const QTextImageFormat& f)
{
    // The image is looked up as a QImage and then as a QPixmap. If neither is found, or PNG
    // encoding fails, the picture is left out without a word.
    const QVariant res = doc_.resource(QTextDocument::ImageResource, QUrl(f.name()));
    QImage img = res.value<QImage>();
    if (img.isNull()) {
        const QPixmap pm = res.value<QPixmap>();
        img = pm.toImage();
    }
    if (img.isNull())
        return;
    QByteArray png;
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    if (!img.save(&buf, "PNG"))
        return;
    // The goal size is the format's size in twips when set; otherwise it is 15 twips per pixel,
    // which is 96 pixels per inch.
    const int w = f.width() > 0 ? unitsToTwips(f.width()) : img.width() * 15;
    const int h = f.height() > 0 ? unitsToTwips(f.height()) : img.height() * 15;
    body_ += "{\\pict\\pngblip";
    num("picw", img.width());
    num("pich", img.height());
    num("picwgoal", w);
    num("pichgoal", h);
    body_ += ' ';
    body_ += png.toHex();
    body_ += '}';
}

QByteArray Writer::run(int from, int to, bool wholeDocument)
{
    // characterCount includes the final paragraph mark: a document holding "ab" counts 3, so end
    // is 2.
    const int end = doc_.characterCount() - 1; // the last paragraph mark is not text
    if (to < 0 || to > end)
        to = end;
    from = std::clamp(from, 0, to);

    for (QTextBlock block = doc_.findBlock(from); block.isValid(); block = block.next()) {
        const int bstart = block.position();
        // A range that ends exactly where a block starts does not open that block. The exceptions
        // are an empty range at that point and a whole-document write.
        if (bstart > to || (bstart == to && bstart != from && !wholeDocument))
            break;
        paragraphStart(block);
        bool wroteRun = false;
        QByteArray last;
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment frag = it.fragment();
            const int fs = frag.position();
            const int fe = fs + frag.length();
            // Each fragment is cut to [from, to), and a fragment outside the range is skipped.
            const int s = std::max(fs, from);
            const int e = std::min(fe, to);
            if (s >= e)
                continue;
            const QTextCharFormat cf = frag.charFormat();
            const QByteArray props = charProps(cf);
            // Properties are compared as bytes and written only when they change. charProps has
            // already run by then, so the tables hold the fragment's font and colours either way.
            if (!wroteRun || props != last) {
                body_ += props;
                last = props;
                wroteRun = true;
            }
            const QString t = frag.text().mid(s - fs, e - s);
            // An image fragment holds one 0xFFFC per picture, and each one becomes a \pict group.
            if (cf.isImageFormat()) {
                for (qsizetype i = 0; i < t.size(); ++i)
                    if (t[i].unicode() == 0xFFFC)
                        picture(cf.toImageFormat());
            } else {
                text(t);
            }
        }
        // A paragraph with no run in range still gets \plain properties from its block format.
        if (!wroteRun)
            body_ += charProps(block.charFormat()); // keeps an empty paragraph's size
        // sep is the block's paragraph mark. \par is written when the mark lies inside the range,
        // and for every block when the whole document is written.
        const int sep = bstart + block.length() - 1;
        if (sep < to || wholeDocument)
            body_ += "\\par\r\n";
        if (sep >= to)
            break;
    }

    // The header is built last because only now do the tables hold every font and colour the body
    // used.
    QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl";
    // \deff0 refers to font 0, so the table always gets at least the default family.
    if (fonts_.empty())
        fonts_.push_back(doc_.defaultFont().family());
    for (size_t i = 0; i < fonts_.size(); ++i) {
        // Charset 2 marks the Symbol font, so the \'b7 in a bullet maps to its glyph; every other
        // font gets charset 0.
        const bool symbol = static_cast<int>(i) == symbolFont_;
        out += "{\\f" + QByteArray::number(static_cast<int>(i)) + "\\fnil\\fcharset"
               + (symbol ? "2 " : "0 ");
        for (QChar ch : fonts_[i]) {
            const char16_t u = ch.unicode();
            // Characters that would break a table entry (the ';' terminator, braces, backslash and
            // control characters) are dropped from font names.
            if (u == ';' || u == '\\' || u == '{' || u == '}' || u < 0x20)
                continue;
            if (u < 0x80)
                out += static_cast<char>(u);
            else
                out += "\\u" + QByteArray::number(u > 32767 ? int(u) - 65536 : int(u)) + '?';
        }
        out += ";}";
    }
    // The empty entry before the first ';' is colour 0, the automatic colour, which is why
    // colorIndex adds 1.
    out += "}{\\colortbl ;";
    for (const QColor& c : colors_)
        out += "\\red" + QByteArray::number(c.red()) + "\\green" + QByteArray::number(c.green())
               + "\\blue" + QByteArray::number(c.blue()) + ';';
    out += "}\r\n";
    out += body_;
    out += "}\r\n";
    return out;
}

} // namespace

QByteArray RtfWriter::write(const QTextDocument& doc)
{
    Writer w(doc);
    return w.run(0, -1, true);
}

QByteArray RtfWriter::writeRange(const QTextDocument& doc, int from, int to)
{
    Writer w(doc);
    return w.run(from, to, false);
}

} // namespace qm::platform
