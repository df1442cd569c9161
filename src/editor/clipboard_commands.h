#pragma once

#include <QByteArray>
#include <QColor>
#include <QString>

#include <functional>

namespace qm::platform {
class RichTextControl;
} // namespace qm::platform

namespace qm::editor {

// Copy, Cut, Paste, Undo and Clear for the keys, the toolbar and the edit panel. Only these
// commands, run by the user, touch the system clipboard. The last text copied here is kept,
// so Paste still has it when another program has emptied the clipboard.
class ClipboardCommands {
public:
    // nothingToPaste: called when Paste finds nothing it can insert (a beep).
    explicit ClipboardCommands(platform::RichTextControl& rtb,
                               std::function<void()> nothingToPaste = {});

    void Copy();
    void Cut();
    // Inserts what the clipboard holds at the caret, as one undo step: rich text, a picture
    // (scaled down to the page's text width) or plain text. False when there was nothing to
    // insert; the document is then untouched.
    bool Paste();
    void Undo();
    void Clear();
    // What was dropped in from another program is tidied as a paste is (marking colours moved
    // to their neighbours, a wide picture scaled down), in the same undo step as the drop.
    void tidyDropped(int start, int end);

private:
    void tidyPasted(int start, int end);

    platform::RichTextControl& rtb_;
    std::function<void()> nothingToPaste_;
    QByteArray copiedRtf_;
};

} // namespace qm::editor
