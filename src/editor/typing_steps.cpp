#include "editor/typing_steps.h"

#include <algorithm>

namespace qm::editor {

using platform::RichTextControl;

namespace {

bool endsWord(QChar ch)
{
    return !ch.isLetterOrNumber() && ch != u'\'';
}

} // namespace

void TypingSteps::keyPress(RichTextControl::KeyEvent& e)
{
    if (e.handled || e.text.isEmpty()) {
        broken_ = true;
        return;
    }
    const QChar first = e.text.front();
    if (e.modifiers & (Qt::ControlModifier | Qt::AltModifier) ||
        (first.unicode() < 32 && first != u'\t')) {
        // Not typing: Enter, Backspace and commands end the word too.
        broken_ = true;
        return;
    }
    // Spaces and punctuation after a word stay with it; the next word starts a step.
    const bool newStep = broken_ || rtb_.SelLength() != 0 || rtb_.SelStart() != expected_ ||
                         (wordInStep_ && afterSeparator_ && !endsWord(first));
    if (newStep) {
        // Typed here in an edit block of its own: the document's merging of typed text then
        // adds the characters that follow to this step instead of to the one before.
        rtb_.SetSelText(e.text);
        e.handled = true;
        expected_ = rtb_.SelStart();
        broken_ = false;
        wordInStep_ = false;
    } else {
        expected_ = rtb_.SelStart() + static_cast<int>(e.text.size());
    }
    wordInStep_ = wordInStep_ ||
                  std::any_of(e.text.begin(), e.text.end(), [](QChar ch) { return !endsWord(ch); });
    afterSeparator_ = endsWord(e.text.back());
}

} // namespace qm::editor
