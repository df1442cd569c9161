#pragma once

#include <QObject>

class QScrollBar;

namespace qm::platform {
class RichTextControl;
class Dialogs;
} // namespace qm::platform

namespace qm::editor {

// The page's own scroll bar VBar. It scrolls by lines: its value is a line of the document, and
// moving it puts the caret at the start of that line and brings the line into view.
class VBarScroll : public QObject {
    Q_OBJECT
public:
    VBarScroll(QScrollBar& bar, platform::RichTextControl& rtb, QObject* parent = nullptr);

    // A click on an arrow or the track, or a value set by another command.
    void Change();
    // The thumb being dragged.
    void Scroll();
    // Shows the caret's line on the bar (1 .. 32767) and the document's length, without moving
    // the caret.
    void showCaretLine();
    // Shows the first line in view on the bar, without moving the caret: after the mouse wheel
    // scrolled the page.
    void showFirstVisibleLine();

    static constexpr int kMaxLine = 32767;

private:
    int lastLine() const;
    void showLine(int line);
    void caretToLine(int line);

    QScrollBar& bar_;
    platform::RichTextControl& rtb_;
};

} // namespace qm::editor
