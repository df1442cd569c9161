// The voice, recorded words and the speech tools strip, connected to the window.
#include "app/main_window.h"
#include "assistant/spelling_choices.h"
#include "assistant/suggestions_panel.h"
#include "assistant/type_your_word.h"
#include "assistant/what_now.h"
#include "assistant/word_spot.h"
#include "help/button_tips.h"
#include "platform/rich_text/rich_text_control.h"
#include "speech/speech_subsystem.h"
#include "speech/speech_tools_strip.h"
#include "platform/spoken_prompts.h"

#include <QAbstractTextDocumentLayout>
#include <QGraphicsTextItem>
#include <QToolBar>
#include <QToolButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

using qm::platform::RichTextControl;

namespace qm::app {

using qm::speech::SpeechController;
using qm::speech::SpeechSubsystem;
using qm::speech::SpeechToolsStrip;

// Builds the speech subsystem only when both the speech engine and the recording sink exist, since
// both are dereferenced here. Otherwise speech_ stays unset, and startSpeech and every later use
// of speech_ find nothing to do.
void MainWindow::attachSpeech()
{
    if (!services_.speechEngine || !services_.recordingSink)
        return;
    speech_ = std::make_unique<SpeechSubsystem>(*services_.speechEngine, *services_.recordingSink,
                                                services_.dialogs, services_.settings,
                                                services_.paths, state_, *RTB_);
    SpeechController& voice = speech_->controller();
    // Highlighting leaves the caret alone while a panel is over the text.
    voice.setHighlightBlocked([this] {
        // Highlighting is held back while any of the three choice panels is visible, or while
        // state_.Preview says the print preview is up.
        if (choices_ && (choices_->panel().isVisible() || choices_->whatNow().isVisible() ||
                         choices_->typeBox().isVisible()))
            return true;
        return state_.Preview;
    });
    // Keep the spoken word in sight.
    connect(&voice, &SpeechController::wordShown, this, [this](int start, int) {
        QTextCursor c(RTB_->document());
        // Document positions run from 0 to characterCount − 1, because the count includes the
        // final paragraph separator. A start of 500 in a 120-character document therefore becomes
        // 119, not an invalid cursor position.
        c.setPosition(std::clamp(start, 0, RTB_->document()->characterCount() - 1));
        // Scrolls to the whole block (paragraph) holding the spoken word, not just the word. The
        // signal's second argument is ignored.
        const QRectF line = RTB_->document()->documentLayout()->blockBoundingRect(c.block());
        RTB_->ensureVisible(line);
    });
}

void MainWindow::startSpeech()
{
    // Without the subsystem no strip, F12 handler or speech buttons are made, so the button
    // handlers below never run with speech_ unset.
    if (!speech_)
        return;
    // The strip needs the prompts, which are made after speech; it stays hidden until asked for.
    fraListn_ = new SpeechToolsStrip(speech_->controller(), *prompts_, this);
    fraListn_->setObjectName(QStringLiteral("fraListn"));
    fraListn_->hide();
    SpeechController& voice = speech_->controller();
    // The strip starts with the voice list from SetUpVoices and the controller's current speed.
    fraListn_->showVoice(voice.SetUpVoices());
    fraListn_->showSpeed(voice.Speed());

    // F12 says the word at the caret.
    connect(RTB_, &RichTextControl::keyUp, this, [this](RichTextControl::KeyEvent& e) {
        // Acts on the release of F12 only. Any other key leaves the event unmarked.
        if (e.key != Qt::Key_F12 || !speech_)
            return;
        SpeechController::WordAtCaretHooks hooks;
        // The word spot is built when the key is released, over the document as it stands then.
        hooks.wordSpot = [this] { return qm::assistant::WordSpot(*RTB_); };
        speech_->controller().SayWordAtCaret(hooks);
        e.handled = true;
    });

    // The edit panel's two speech buttons.
    auto* cmdSpeak = new QToolButton(fraEdit_);
    cmdSpeak->setObjectName(QStringLiteral("cmdSpeak"));
    cmdSpeak->setText(SpeechController::speechToolsCaption());
    cmdSpeak->setToolTip(SpeechController::speechToolsTip());
    addEditPanelItem(cmdSpeak);
    tips_->add(cmdSpeak);
    connect(cmdSpeak, &QToolButton::clicked, this, [this] {
        fraEdit_->hide();
        // The strip's place is worked out again at every click from the current window and toolbar
        // sizes, so it follows a resized window.
        fraListn_->move(SpeechToolsStrip::placeFor(fraListn_->size(), height(), Toolbar1_->height(),
                                                   fraText_->x()));
        fraListn_->raise();
        fraListn_->toggle();
    });
    auto* labEdAll = new QToolButton(fraEdit_);
    labEdAll->setObjectName(QStringLiteral("labEdAll"));
    // The first caption comes from state_.All. After that, each click toggles the setting and
    // captions the button with the value ToggleSpeakFoundWords returns.
    labEdAll->setText(SpeechController::speakFoundWordsCaption(state_.All));
    labEdAll->setToolTip(SpeechController::speakFoundWordsTip());
    addEditPanelItem(labEdAll);
    tips_->add(labEdAll);
    connect(labEdAll, &QToolButton::clicked, this, [this, labEdAll] {
        fraEdit_->hide();
        labEdAll->setText(SpeechController::speakFoundWordsCaption(speech_->controller().ToggleSpeakFoundWords()));
    });
}

} // namespace qm::app
