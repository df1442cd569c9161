#pragma once

#include <QString>

namespace qm::platform {
class RichTextControl;
} // namespace qm::platform

namespace qm::speech {

// What speech needs of the document control: its text, the selection, and a way to show the
// word being spoken. Positions are text indices (one character per paragraph break).
class SpeechDocument {
public:
    explicit SpeechDocument(platform::RichTextControl& control) : control_(control) {}

    QString text() const;
    int selectionStart() const;
    int selectionLength() const;
    // Caret at start, selected up to end.
    void select(int start, int end);
    void setCaret(int position) { select(position, position); }
    void focus();

private:
    platform::RichTextControl& control_;
};

} // namespace qm::speech
