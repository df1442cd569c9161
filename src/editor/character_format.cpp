/*
 * Small editing actions on a RichTextControl's selection: the four style toggles, superscript and
 * subscript, a colour test, a font size typed as text and picture insertion. Most go through the
 * control's selection calls; selectionHolds walks the document's runs and insertPicture edits
 * through the text item's cursor.
 */
#include "editor/character_format.h"

#include "platform/rich_text/rich_text_control.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QGraphicsTextItem>
#include <QImage>
#include <QImageReader>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QUrl>

#include <algorithm>
#include <cmath>

namespace qm::editor {

using platform::RichTextControl;

std::optional<bool> toggleState(const RichTextControl& rtb, Toggle which)
{
    switch (which) {
        case Toggle::Bold: return rtb.SelBold();
        case Toggle::Underline: return rtb.SelUnderline();
        case Toggle::Strike: return rtb.SelStrikeThru();
        case Toggle::Italic: return rtb.SelItalic();
    }
    return std::nullopt;
}

void setToggle(RichTextControl& rtb, Toggle which, bool on)
{
    switch (which) {
        case Toggle::Bold: rtb.SetSelBold(on); break;
        case Toggle::Underline: rtb.SetSelUnderline(on); break;
        case Toggle::Strike: rtb.SetSelStrikeThru(on); break;
        case Toggle::Italic: rtb.SetSelItalic(on); break;
    }
}

void setScript(RichTextControl& rtb, Script which, int baseSize)
{
    // Example: a base of 12 points gives 6-point text raised 72 twips for superscript or lowered
    // 24 twips for subscript; a base of 11 gives 5.5 points.
    rtb.SetSelFontSize(baseSize / 2.0);
    // Twips: 6 per point of the base size is 30 % of it, -2 per point is 10 % below.
    rtb.SetSelCharOffset(which == Script::Super ? baseSize * 6 : baseSize * -2);
}

void clearScript(RichTextControl& rtb, int baseSize)
{
    rtb.SetSelFontSize(baseSize);
    rtb.SetSelCharOffset(0);
}

bool selectionHolds(const RichTextControl& rtb, const QColor& c)
{
    const int start = rtb.SelStart();
    const int end = start + rtb.SelLength();
    if (start == end) {
        const std::optional<QColor> caret = rtb.SelColor();
        // Only red, green and blue are compared; alpha is ignored.
        return caret && caret->rgb() == c.rgb();
    }
    // Every run the selection touches, to its last character.
    const QTextDocument* doc = rtb.document();
    for (QTextBlock b = doc->findBlock(start); b.isValid() && b.position() < end; b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (f.position() + f.length() <= start || f.position() >= end)
                continue;
            // One run of this colour is enough; runs with no colour of their own never match.
            const QBrush fg = f.charFormat().foreground();
            if (fg.style() != Qt::NoBrush && fg.color().rgb() == c.rgb())
                return true;
        }
    }
    return false;
}

std::optional<double> fontSizeFromText(const QString& text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    // Half points are the finest step a document keeps.
    return std::clamp(std::round(v * 2) / 2, kMinFontSize, kMaxFontSize);
}

QString insertPicture(RichTextControl& rtb, const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    QImageReader reader(path);
    reader.setAutoTransform(true);
    QTextDocument* doc = rtb.document();
    // Without a fixed text width the picture is neither read nor shown smaller.
    const double textWidth =
        doc->textWidth() > 0 ? doc->textWidth() - 2 * doc->documentMargin() : 0;
    // A very large picture is read at no more than twice the width it can take on the page,
    // which keeps it sharp in print and keeps its memory in bounds.
    const QSize natural = reader.size();
    if (natural.isValid() && textWidth > 0 && natural.width() > 2 * textWidth) {
        // Example: width 600 and a 3000 × 2000 picture give f = 0.4 and a read of 1200 × 800.
        const double f = 2 * textWidth / natural.width();
        reader.setScaledSize(
            QSize(std::max(1, int(natural.width() * f)), std::max(1, int(natural.height() * f))));
    }
    const QImage img = reader.read();
    if (img.isNull())
        return QStringLiteral("The picture %1 could not be loaded.\n%2")
            .arg(name, reader.errorString());

    // On the page: its own size at 96 dots per inch, made smaller to fit the line.
    QSizeF shown = natural.isValid() ? QSizeF(natural) : QSizeF(img.size());
    if (textWidth > 0 && shown.width() > textWidth)
        shown = QSizeF(textWidth, shown.height() * textWidth / shown.width());

    QCryptographicHash hash(QCryptographicHash::Sha1);
    hash.addData(QByteArrayView(reinterpret_cast<const char*>(img.constBits()), img.sizeInBytes()));
    // Named by a hash of its pixels, so the same picture inserted twice shares one resource.
    const QString resource = QStringLiteral("qmpict:") + QString::fromLatin1(hash.result().toHex());
    doc->addResource(QTextDocument::ImageResource, QUrl(resource), img);

    QTextCursor c = rtb.textItem()->textCursor();
    QTextImageFormat f;
    // The picture takes the character format at the cursor.
    f.merge(c.charFormat());
    f.setObjectType(QTextFormat::ImageObject);
    f.setName(resource);
    f.setWidth(shown.width());
    f.setHeight(shown.height());
    c.beginEditBlock();
    c.removeSelectedText();
    c.insertImage(f);
    c.endEditBlock();
    // The caret is left after the picture; an empty return means success.
    rtb.textItem()->setTextCursor(c);
    return {};
}

} // namespace qm::editor
