#include "assistant/apply_correction.h"

#include "assistant/marking_styles.h"
#include "assistant/pending_list.h"
#include "assistant/sentence_end.h"
#include "assistant/word_queues.h"
#include "assistant/word_spot.h"
#include "platform/rich_text/rich_text_control.h"

#include <QTextCursor>
#include <QTextDocument>

using qm::platform::RichTextControl;

namespace qm::assistant {

namespace {

// The word as written over an old word: a capital old word gets a capital, except that "eye"
// is capitalised only at a sentence start (a capital I is the pronoun's habit).
QString shapedLike(const QString& word, const QString& text, int start, int length)
{
    if (word.isEmpty() || length <= 0)
        return word;
    const QChar first = text[start];
    if (!first.isLetter() || first != first.toUpper())
        return word;
    if (word == QStringLiteral("eye") && !atSentenceStart(text, start))
        return word;
    QString out = word;
    out[0] = out[0].toUpper();
    return out;
}

QTextCharFormat replacementFormat(QTextCursor at, const QColor& colour)
{
    QTextCharFormat f = at.charFormat();
    f.setForeground(colour);
    f.setFontUnderline(false);
    f.setFontStrikeOut(false);
    return f;
}

} // namespace

Corrections::Corrections(AssistantState& state, RichTextControl& RTB) : s_(state), RTB_(RTB) {}

void Corrections::ApplyCorrection(QString& word, bool noRetype, bool adjustA, bool adjustB)
{
    QTextDocument& doc = *RTB_.document();
    if (word.isEmpty()) {
        RTB_.SetSelStart(RTB_.SelStart());
        return;
    }
    const bool deleting = word == kDeleteToken;
    if (deleting)
        word.clear();

    QString text = RTB_.Text();
    int length = static_cast<int>(text.size());
    const int caret = RTB_.SelStart();

    // The old word: back from the caret (1-based start position) to its first letter.
    int s = caret - 2 * (adjustA ? 1 : 0) - (adjustB ? 1 : 0) + (s_.Awl ? 1 : 0);
    s = std::max(s, 1);
    while (s >= 1 && s <= length && isCorrectionWordChar(text[s - 1]))
        --s;
    int len = 0;
    while (s + len < length && isCorrectionWordChar(text[s + len]))
        ++len;
    const QString old = text.mid(s, len);

    if (!noRetype && s_.TypeIt && retype && !word.isEmpty()) {
        // The writer types the word first. Whatever happens meanwhile, it goes in place of the
        // word it was chosen for, or nowhere when that word has gone.
        QTextCursor place(&doc);
        place.setPosition(s);
        place.setPosition(s + len, QTextCursor::KeepAnchor);
        retype(word);
        if (RTB_.document() != &doc || place.selectedText() != old) {
            RTB_.setEnabled(true);
            return;
        }
        s = place.selectionStart();
        text = RTB_.Text();
        length = static_cast<int>(text.size());
    }

    // The neighbours' colour: after the word first, then before it; marking colours never spread.
    QColor colour = colourAround(doc, s, len);

    const QString chosen = word;
    word = shapedLike(chosen, text, s, len);

    if (s_.Rec && recordMistake) {
        if (deleting && noRetype)
            recordMistake(old, QStringLiteral("Word deleted."));
        else
            recordMistake(old, word);
    }

    QColor wordColour = colour;
    if (s_.markCol == kMarkColBlue) {
        wordColour = kLeftForLaterColour;
        colour = QColor(Qt::black);
    }

    RTB_.FreezeRedraw();
    QTextCursor c(&doc);
    c.beginEditBlock();
    c.setPosition(s);
    c.setPosition(std::min(s + len + (deleting ? 1 : 0), length), QTextCursor::KeepAnchor);
    {
        QTextCursor first(&doc);
        first.setPosition(s);
        if (len > 0)
            first.setPosition(s + 1, QTextCursor::KeepAnchor);
        c.insertText(word, replacementFormat(first, wordColour));
    }

    // The character after the word takes the new colour too; the caret goes after it.
    int e = s + static_cast<int>(word.size());
    const int newLength = doc.characterCount() - 1;
    if (e < newLength) {
        QTextCursor next(&doc);
        next.setPosition(e);
        next.setPosition(e + 1, QTextCursor::KeepAnchor);
        QTextCharFormat f;
        f.setForeground(colour);
        f.setFontUnderline(false);
        next.mergeCharFormat(f);
        ++e;
    }

    // Later copies of the old word: each keeps its own capital and takes the colour around it;
    // deleting takes the space before each.
    if (len > 0) {
        int from = e;
        for (int at = RTB_.Find(old, from, -1, RichTextControl::FindWholeWord); at >= 0;
             at = RTB_.Find(old, from, -1, RichTextControl::FindWholeWord)) {
            const QString now = RTB_.Text();
            int a = at;
            if (deleting && a > 0)
                --a;
            const QString replacement = deleting ? QString() : shapedLike(chosen, now, at, len);
            QTextCursor first(&doc);
            first.setPosition(at);
            first.setPosition(at + 1, QTextCursor::KeepAnchor);
            const QTextCharFormat f = replacementFormat(first, colourAround(doc, at, len));
            c.setPosition(a);
            c.setPosition(at + len, QTextCursor::KeepAnchor);
            c.insertText(replacement, f);
            from = a + static_cast<int>(replacement.size());
        }
    }
    c.endEditBlock();

    int place = e + (adjustA ? 1 : 0) + (e == 0 ? 1 : 0);
    place = std::min(place, doc.characterCount() - 1);
    RTB_.SetSelStart(place);
    RTB_.ReleaseRedraw();
    RTB_.setEnabled(true);
    RTB_.setFocus();
    s_.markCol = 0;

    removePendingEntry(s_.Text1, old.toLower());
    if (s_.Text1 == QStringLiteral("*")) {
        // Words still being searched stay queued and counted.
        restartCountsFromQueue(s_);
        s_.CancelCheck = false;
    }
    if (corrected)
        corrected();
}

} // namespace qm::assistant
