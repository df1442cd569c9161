#pragma once

#include "assistant/assistant_state.h"

#include <QColor>
#include <QString>

#include <functional>

namespace qm::platform {
class RichTextControl;
} // namespace qm::platform

namespace qm::assistant {

// Passed in place of a word: delete the word and the character after it.
inline const QString kDeleteToken = QStringLiteral("~/~\\~");
// markCol's value for blue: the next correction leaves the word blue (left for later).
inline constexpr int kMarkColBlue = 0x0000FF;

// The one way a chosen word reaches the document. The replacement is one undo step, made with
// a text cursor: the user's clipboard is never touched.
class Corrections {
public:
    Corrections(AssistantState& state, platform::RichTextControl& RTB);

    // Puts `word` (a candidate, the word itself, kDeleteToken, or empty: only collapse the
    // selection) in place of the word at the caret and of its later copies, and removes the
    // word's pending entry. `word` comes back as written (capitalised, or emptied when deleted).
    // noRetype: never ask for the word to be typed first. adjustA/adjustB: the caret stands
    // after the word and its space (homophone panel) / inside the word (suggestions panel).
    void ApplyCorrection(QString& word, bool noRetype, bool adjustA, bool adjustB);

    // The mistakes record, when recording is on (typed, correction). Unset: nothing recorded.
    std::function<void(const QString& typed, const QString& correction)> recordMistake;
    // The type-your-word box: returns when the word has been typed. Unset: no retyping.
    std::function<void(const QString& word)> retype;
    // Runs after each correction (the editor is enabled and focused).
    std::function<void()> corrected;

private:
    AssistantState& s_;
    platform::RichTextControl& RTB_;
};

} // namespace qm::assistant
