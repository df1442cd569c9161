/*
 * Builds the black speech-tools frame and connects its widgets to SpeechController. Buttons call
 * the controller directly, and the slider sends every value to SetSpeed. The controller's
 * speedChanged and voiceChanged come back to showSpeed and showVoice, which update the widgets
 * without triggering them again. toggle shows or hides the frame, always stopping speech, and on
 * hiding asks through SpokenPrompts whether to keep a changed speed; placeFor is pure geometry for
 * the caller.
 */
#include "speech/speech_tools_strip.h"

#include "speech/speech_controller.h"

#include <QButtonGroup>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

using qm::platform::SpokenPrompts;

namespace qm::speech {

namespace {

QPushButton* button(const QString& text, const char* colour, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setFocusPolicy(Qt::NoFocus); // the editor keeps the focus while the strip is used
    // A null colour keeps the style's default background.
    if (colour)
        b->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; }").arg(QLatin1String(colour)));
    return b;
}

QToolButton* voiceButton(const QString& face, const QString& tip, QWidget* parent)
{
    auto* b = new QToolButton(parent);
    b->setText(face);
    b->setToolTip(tip);
    b->setCheckable(true);
    // Auto-exclusive: pressing one voice button releases the other one in the same parent. The
    // font is doubled so the face shows large.
    b->setAutoExclusive(true);
    b->setFocusPolicy(Qt::NoFocus);
    QFont f = b->font();
    f.setPointSizeF(f.pointSizeF() * 2);
    b->setFont(f);
    return b;
}

} // namespace

SpeechToolsStrip::SpeechToolsStrip(SpeechController& speech, SpokenPrompts& prompts, QWidget* parent)
    : QFrame(parent), speech_(speech), prompts_(prompts)
{
    setObjectName(QStringLiteral("fraListn"));
    setAutoFillBackground(true);
    setStyleSheet(QStringLiteral("#fraListn { background-color: black; } #fraListn > QLabel { color: white; }"));
    setFrameShape(QFrame::Box);

    caption_ = new QLabel(QStringLiteral("Listen"), this);
    cmdSp_ = button(QStringLiteral("Speak"), nullptr, this);
    cmdSpHold_ = button(QStringLiteral("Hold"), "orange", this);
    cmdSpOn_ = button(QStringLiteral("Go on"), "lime", this);
    cmdSpStp_ = button(QStringLiteral("Stop"), nullptr, this);
    female_ = voiceButton(QString::fromUtf8("\xF0\x9F\x91\xA9"), QStringLiteral("Female voice"), this);
    male_ = voiceButton(QString::fromUtf8("\xF0\x9F\x91\xA8"), QStringLiteral("Male voice"), this);
    sldSpeed_ = new QSlider(Qt::Horizontal, this);
    // The slider can send only values in this range. A speed set from elsewhere outside 120 to 320
    // is clamped when the slider shows it, and the caption then shows the clamped value.
    sldSpeed_->setRange(SpeechController::kMinSpeed, SpeechController::kMaxSpeed);
    sldSpeed_->setFocusPolicy(Qt::NoFocus);
    labSpeed_ = new QLabel(SpeechController::speedCaption(SpeechController::kStandardSpeed), this);
    labSpeed_->setToolTip(QStringLiteral("Click for the standard speed"));
    labSpeed_->setCursor(Qt::PointingHandCursor);
    // The filter lets eventFilter turn a click on this label into ResetSpeed.
    labSpeed_->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(caption_, 0, Qt::AlignHCenter);
    for (QWidget* w : {static_cast<QWidget*>(cmdSp_), static_cast<QWidget*>(cmdSpHold_),
                       static_cast<QWidget*>(cmdSpOn_), static_cast<QWidget*>(cmdSpStp_)})
        layout->addWidget(w);
    auto* voices = new QHBoxLayout;
    voices->addWidget(female_);
    voices->addWidget(male_);
    layout->addLayout(voices);
    layout->addWidget(sldSpeed_);
    layout->addWidget(labSpeed_, 0, Qt::AlignHCenter);

    connect(cmdSp_, &QPushButton::clicked, &speech_, &SpeechController::SpeakDocument);
    connect(cmdSpHold_, &QPushButton::clicked, &speech_, &SpeechController::Hold);
    connect(cmdSpOn_, &QPushButton::clicked, &speech_, &SpeechController::GoOn);
    connect(cmdSpStp_, &QPushButton::clicked, &speech_, &SpeechController::Stop);
    connect(female_, &QToolButton::clicked, this, [this] { speech_.ChooseVoice(0); });
    connect(male_, &QToolButton::clicked, this, [this] { speech_.ChooseVoice(1); });
    // Every value change, including each step of a drag, goes straight to the engine through
    // SetSpeed.
    connect(sldSpeed_, &QSlider::valueChanged, &speech_, &SpeechController::SetSpeed);
    connect(&speech_, &SpeechController::speedChanged, this, &SpeechToolsStrip::showSpeed);
    connect(&speech_, &SpeechController::voiceChanged, this, &SpeechToolsStrip::showVoice);

    // Shows the engine's current state; the strip then stays hidden until toggle shows it.
    showSpeed(speech_.Speed());
    showVoice(speech_.maleVoice());
    hide();
}

// setChecked does not emit clicked, so ChooseVoice is not called again, and checking one
// auto-exclusive button releases the other.
void SpeechToolsStrip::showVoice(bool male)
{
    (male ? male_ : female_)->setChecked(true);
}

void SpeechToolsStrip::showSpeed(int wpm)
{
    {
        // The slider is quiet while it is set, or valueChanged would call SetSpeed, which emits
        // speedChanged back here.
        const QSignalBlocker quiet(sldSpeed_);
        sldSpeed_->setValue(wpm);
    }
    // The caption reads the slider rather than wpm, so it shows the clamped speed.
    labSpeed_->setText(SpeechController::speedCaption(sldSpeed_->value()));
}

bool SpeechToolsStrip::toggle()
{
    // isHidden, not isVisible: the answer must not depend on the window being on screen.
    const bool show = isHidden();
    // Speech stops on both show and hide; only hiding asks about the speed, after the strip has
    // already gone.
    setVisible(show);
    if (show)
        raise();
    speech_.StopSpeech();
    if (!show)
        speech_.StripHidden(prompts_);
    return show;
}

QPoint SpeechToolsStrip::placeFor(const QSize& strip, int windowHeight, int toolbarHeight, int frameLeft)
{
    // For example, a 100x300 strip with window height 800, toolbar 60 and frameLeft 250 gives left
    // = (250 - 100) / 2 = 75 and top = 30 + (800 - 60 - 300) / 2 = 250. A margin narrower than the
    // strip gives left 0, and a too-tall strip is held at top 0.
    const int left = frameLeft >= strip.width() ? (frameLeft - strip.width()) / 2 : 0;
    const int top = toolbarHeight / 2 + (windowHeight - toolbarHeight - strip.height()) / 2;
    return {left, std::max(0, top)};
}

bool SpeechToolsStrip::eventFilter(QObject* watched, QEvent* event)
{
    // A release triggers the reset and is consumed, so the label itself never sees it.
    if (watched == labSpeed_ && event->type() == QEvent::MouseButtonRelease) {
        speech_.ResetSpeed();
        return true;
    }
    return QFrame::eventFilter(watched, event);
}

} // namespace qm::speech
