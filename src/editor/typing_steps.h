#pragma once

#include "platform/rich_text/rich_text_control.h"

namespace qm::editor {

// Undo takes back one typed word at a time. The document joins consecutive typed characters
// into one undo step; the first character after a word's end (a space, punctuation, a new
// line) or after the caret was moved some other way is typed here, as a step of its own, and
// what follows it joins that step.
class TypingSteps {
public:
    explicit TypingSteps(platform::RichTextControl& rtb) : rtb_(rtb) {}

    // A character about to be typed (the control's key press, after the checker's).
    void keyPress(platform::RichTextControl::KeyEvent& e);
    // What is typed next starts a step of its own.
    void breakStep() { broken_ = true; }

private:
    platform::RichTextControl& rtb_;
    bool broken_ = true;
    bool wordInStep_ = false;     // the step holds a word, not only spaces or punctuation
    bool afterSeparator_ = false; // the last character typed ended a word
    int expected_ = -1;           // where the caret is after the last character typed
};

} // namespace qm::editor
