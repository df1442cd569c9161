#pragma once

#include <QObject>

class QTimer;

namespace qm::platform {
class RichTextControl;
} // namespace qm::platform

namespace qm::editor {

// After the page has scrolled by itself to follow the caret, the caret is drawn wide for a few
// seconds so that the eye finds it again, then thin. The first timer (a quarter of a second)
// waits for the scrolling to settle, the second (four seconds) ends the wide caret.
class WideCaret : public QObject {
    Q_OBJECT
public:
    static constexpr int kWidePixels = 4;
    static constexpr int kThinPixels = 1;

    WideCaret(platform::RichTextControl& rtb, QTimer& settle, QTimer& wide,
              QObject* parent = nullptr);

private:
    void showWide();
    void showThin();

    platform::RichTextControl& rtb_;
    QTimer& settle_;
    QTimer& wide_;
};

} // namespace qm::editor
