#pragma once

#include <QString>

class RichTextControl;

namespace assistant {

// A letter a-z or A-Z or an apostrophe: what a word is made of for the corrections.
bool isCorrectionWordChar(QChar c);

// The word at the caret, or just before it: when the caret stands inside a found mistake the
// word around it, else the word that ends at the caret. Apostrophes at either end are left out.
QString WordSpot(const RichTextControl& RTB);

} // namespace assistant
