/*
 * Implements the edit commands on a RichTextControl. Copy also keeps the selection's RTF in
 * copiedRtf_, so Paste can fall back to it when the system clipboard holds nothing usable. Paste
 * wraps the insertion and tidyPasted in one edit block. tidyPasted moves marking colours through
 * nonMarkingColour and scales wide images to the document's text width. tidyDropped runs the same
 * tidying joined to the previous edit block.
 */
#include "editor/clipboard_commands.h"

#include "platform/rich_text/marking_colours.h"

#include "platform/rich_text/rich_text_control.h"
#include "platform/rich_text/rtf_reader.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>

#include <algorithm>
#include <array>
#include <vector>

using qm::platform::RichTextControl;
using qm::platform::RtfReader;

namespace qm::editor {
namespace {

const std::array<const char*, 3> kRtfTypes{"text/rtf", "application/rtf", "text/richtext"};

bool hasRichText(const QMimeData& mime)
{
    return std::any_of(kRtfTypes.begin(), kRtfTypes.end(), [&](const char* type) {
        return RtfReader::looksLikeRtf(mime.data(QString::fromLatin1(type)));
    });
}

// A null mime gives false. Otherwise rich text counts first, then an image that converts to a
// non-null QImage, then non-empty plain text.
bool usable(const QMimeData* mime)
{
    if (!mime)
        return false;
    if (hasRichText(*mime))
        return true;
    if (mime->hasImage() && !qvariant_cast<QImage>(mime->imageData()).isNull())
        return true;
    return mime->hasText() && !mime->text().isEmpty();
}

} // namespace

ClipboardCommands::ClipboardCommands(RichTextControl& rtb, std::function<void()> nothingToPaste)
    : rtb_(rtb), nothingToPaste_(std::move(nothingToPaste))
{
}

void ClipboardCommands::Copy()
{
    // With no selection nothing is copied, and copiedRtf_ keeps what it held.
    if (rtb_.SelLength() == 0)
        return;
    rtb_.Copy();
    copiedRtf_ = rtb_.SelRTF();
}

void ClipboardCommands::Cut()
{
    if (rtb_.SelLength() == 0)
        return;
    Copy();
    Clear();
    rtb_.SetSelLength(0);
}

bool ClipboardCommands::Paste()
{
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    const bool fromClipboard = usable(mime);
    // The document is touched only when the clipboard or copiedRtf_ has something. The beep
    // callback is optional.
    if (!fromClipboard && copiedRtf_.isEmpty()) {
        if (nothingToPaste_)
            nothingToPaste_();
        return false;
    }
    QTextCursor block(rtb_.document());
    // The lower end of the selection, whichever way SelLength counts.
    const int start = std::min(rtb_.SelStart(), rtb_.SelStart() + rtb_.SelLength());
    // One undo step: the insertion and the tidying of what came in.
    block.beginEditBlock();
    if (fromClipboard)
        rtb_.Paste();
    else
        rtb_.SetSelRTF(copiedRtf_);
    // The caret's position after the insertion is taken as the end of the range to tidy.
    const int end = rtb_.SelStart();
    tidyPasted(start, end);
    block.endEditBlock();
    return true;
}

void ClipboardCommands::tidyPasted(int start, int end)
{
    QTextDocument* doc = rtb_.document();
    const double textWidth = doc->textWidth();
    struct Change {
        int position, length;
        QTextCharFormat format;
    };
    // Changes are gathered during the walk and applied afterwards, so setting formats does not
    // alter the blocks and fragments being iterated.
    std::vector<Change> changes;
    for (QTextBlock b = doc->findBlock(start); b.isValid() && b.position() < end; b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            // Each fragment is clipped to [start, end). For example, a fragment covering 10..30
            // with start 15 and end 20 gives 15..20, length 5.
            const int from = std::max(f.position(), start);
            const int to = std::min(f.position() + f.length(), end);
            if (to <= from)
                continue;
            QTextCharFormat format = f.charFormat();
            bool changed = false;
            if (format.hasProperty(QTextFormat::ForegroundBrush)) {
                const QColor colour = format.foreground().color();
                const QColor moved = platform::nonMarkingColour(colour);
                if (moved != colour) {
                    format.setForeground(moved);
                    changed = true;
                }
            }
            // A text width of zero or less leaves images alone. For example, an image 800 wide and
            // 600 high with a text width of 400 gives a scale of 0.5, so it becomes 400 by 300.
            if (format.isImageFormat() && textWidth > 0) {
                QTextImageFormat image = format.toImageFormat();
                if (image.width() > textWidth) {
                    const double scale = textWidth / image.width();
                    image.setHeight(image.height() * scale);
                    image.setWidth(textWidth);
                    format = image;
                    changed = true;
                }
            }
            if (changed)
                changes.push_back({from, to - from, format});
        }
    }
    for (const Change& c : changes) {
        QTextCursor cursor(doc);
        cursor.setPosition(c.position);
        cursor.setPosition(c.position + c.length, QTextCursor::KeepAnchor);
        cursor.setCharFormat(c.format);
    }
}

void ClipboardCommands::tidyDropped(int start, int end)
{
    QTextCursor block(rtb_.document());
    // Joining the previous edit block puts the tidying in the drop's undo step.
    block.joinPreviousEditBlock();
    tidyPasted(start, end);
    block.endEditBlock();
}

void ClipboardCommands::Undo()
{
    rtb_.Undo();
}

void ClipboardCommands::Clear()
{
    rtb_.Clear();
}

} // namespace qm::editor
