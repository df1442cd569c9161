#pragma once

#include <QString>

#include <optional>

namespace qm::speech {

// The stretch of the document to select for one word event. The event says where its words
// start (offset from where speaking began) and how far they reach (up to the next event). The
// selection runs from the start to the end of the last word in that stretch and takes the one
// character after it, so words the engine spoke as one are all shown.
struct HighlightRange {
    int start;
    int end; // one past the last selected character
};

bool isWordCharacter(QChar c);

// text: the document's text; base: where speaking began in it. Nothing when the event lies
// beyond the text.
std::optional<HighlightRange> highlightRange(const QString& text, int base, int offset, int length);

} // namespace qm::speech
