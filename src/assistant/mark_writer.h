#pragma once

#include <QTextCharFormat>

// Writes the checker's colours into the document without making them undo steps of their
// own. Each change is recorded together with an undo item that puts the colours straight
// back when the change is undone and then undoes the step below it, so one Undo after typing
// a misspelt word takes back the typing, not the marking.
namespace qm::platform {
class RichTextControl;
} // namespace qm::platform

namespace qm::assistant {

class MarkWriter {
public:
    explicit MarkWriter(platform::RichTextControl& rtb) : rtb_(rtb) {}

    // Merges `format` into the characters [start, start + length). Nothing is recorded when
    // the characters already have it.
    void apply(int start, int length, const QTextCharFormat& format);
    // Each character of [start, start + length) whose colour is blue gets `format` merged.
    void applyWhereLeftForLater(int start, int length, const QTextCharFormat& format);

private:
    bool alreadyHas(int start, int length, const QTextCharFormat& format) const;

    platform::RichTextControl& rtb_;
};

} // namespace qm::assistant
