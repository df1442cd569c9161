#pragma once

#include <QString>

namespace qm::platform {
class RichTextControl;
} // namespace qm::platform

namespace qm::assistant {

// A letter (of the engine's alphabet, accented ones too) or an apostrophe: what a word is made
// of for the corrections.
bool isCorrectionWordChar(QChar c);

// The word at the caret, or just before it: when the caret stands inside a found mistake the
// word around it, else the word that ends at the caret. Apostrophes at either end are left out.
QString WordSpot(const platform::RichTextControl& RTB);

// Where WordSpot's word lies: its 0-based start and its length (0 when there is none).
struct WordBounds {
    int start = 0;
    int length = 0;
};
WordBounds WordSpotBounds(const platform::RichTextControl& RTB);

} // namespace qm::assistant
