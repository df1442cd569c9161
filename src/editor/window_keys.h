#pragma once

#include <QObject>

#include <functional>

class QWidget;

namespace qm::platform {
class RichTextControl;
} // namespace qm::platform

namespace qm::editor {

// The window's own keys, seen before the focused control sees them: F1 help, F3 find next,
// F7 back to the document, Escape where the document does not have the focus, and F6 or
// Ctrl+Tab from one part of the window to the next (Tab itself types a tab in the document).
// While the document must not change, a key that would change it goes no further.
struct WindowKeyHost {
    std::function<bool()> whatNowUp; // the What Now? panel takes every key
    std::function<void()> help;      // F1
    std::function<void()> findNext;  // F3
    std::function<bool()> escape;    // Escape outside the document; false: not taken
    // A Ctrl or Alt key that reached the window itself, no control having wanted it: the
    // document's commands take it. True when one did.
    std::function<bool(int key, Qt::KeyboardModifiers modifiers)> documentKey;
    // F6 or Ctrl+Tab: the focus to the next part of the window (with Shift, the one before).
    std::function<void(bool forward)> moveFocus;
    // Asked before a key that would change the document reaches it: true when the document
    // must stay as it is (the host has told the writer), and the key is dropped.
    std::function<bool()> documentWaits;
};

class WindowKeys : public QObject {
    Q_OBJECT
public:
    // Watches the keys of every control in window (install it on the application).
    WindowKeys(QWidget& window, platform::RichTextControl& rtb, WindowKeyHost host,
               QObject* parent = nullptr);

    // A key pressed in the window; true when it is swallowed.
    bool keyDown(int key, Qt::KeyboardModifiers modifiers);
    // True when a key headed for the document would change it and the document must wait.
    bool waits(int key, Qt::KeyboardModifiers modifiers) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& window_;
    platform::RichTextControl& rtb_;
    WindowKeyHost host_;
};

} // namespace qm::editor
