#pragma once

#include <QFrame>

class QLabel;
class QPushButton;
class QSlider;
class QToolButton;

namespace qm::platform {
class SpokenPrompts;
} // namespace qm::platform

namespace qm::speech {

class SpeechController;

// fraListn, the speech tools ("Listen"): Speak, Hold, Go on, Stop, the female and male voice
// buttons and the speed slider with its caption. Hidden until "Speech tools" shows it.
class SpeechToolsStrip : public QFrame {
    Q_OBJECT
public:
    SpeechToolsStrip(SpeechController& speech, platform::SpokenPrompts& prompts,
                     QWidget* parent = nullptr);

    // After the start-up voice choice: press the voice button and show the stored speed.
    void showVoice(bool male);
    void showSpeed(int wpm);

    // "Speech tools" on the edit panel: shows or hides the strip, stopping speech; when it has
    // just been hidden, offers to keep a changed speed. Returns whether it is now shown.
    bool toggle();

    // Where the strip goes: centred in the margin left of the text frame when the margin is wide
    // enough (else at the window's left edge), and centred in the height below the toolbar.
    static QPoint placeFor(const QSize& strip, int windowHeight, int toolbarHeight, int frameLeft);

    QPushButton* cmdSp() const { return cmdSp_; }
    QPushButton* cmdSpHold() const { return cmdSpHold_; }
    QPushButton* cmdSpOn() const { return cmdSpOn_; }
    QPushButton* cmdSpStp() const { return cmdSpStp_; }
    QToolButton* Speaker(int i) const { return i == 0 ? female_ : male_; }
    QSlider* sldSpeed() const { return sldSpeed_; }
    QLabel* labSpeed() const { return labSpeed_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    SpeechController& speech_;
    platform::SpokenPrompts& prompts_;
    QLabel* caption_;
    QPushButton* cmdSp_;
    QPushButton* cmdSpHold_;
    QPushButton* cmdSpOn_;
    QPushButton* cmdSpStp_;
    QToolButton* female_;
    QToolButton* male_;
    QSlider* sldSpeed_;
    QLabel* labSpeed_;
};

} // namespace qm::speech
