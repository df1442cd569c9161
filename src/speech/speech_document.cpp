/*
 * Adapts the rich text control for speech: reads its plain text and the text item's cursor, and
 * moves that cursor to show a selection.
 */
#include "speech/speech_document.h"

#include "platform/rich_text/rich_text_control.h"

#include <QGraphicsTextItem>
#include <QTextCursor>
#include <QTextDocument>

namespace qm::speech {

QString SpeechDocument::text() const
{
    return control_.document()->toPlainText();
}

int SpeechDocument::selectionStart() const
{
    return control_.textItem()->textCursor().selectionStart();
}

int SpeechDocument::selectionLength() const
{
    const QTextCursor c = control_.textItem()->textCursor();
    return c.selectionEnd() - c.selectionStart();
}

// Both ends are clamped to 0 to characterCount() - 1; for example, with characterCount 10,
// select(5, 40) selects 5 to 9.
void SpeechDocument::select(int start, int end)
{
    QTextCursor c(control_.document());
    const int last = control_.document()->characterCount() - 1;
    c.setPosition(qBound(0, start, last));
    c.setPosition(qBound(0, end, last), QTextCursor::KeepAnchor);
    control_.textItem()->setTextCursor(c);
}

void SpeechDocument::focus()
{
    control_.setFocus();
    control_.textItem()->setFocus();
}

} // namespace qm::speech
