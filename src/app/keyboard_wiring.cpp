// The keyboard: the window's own keys, the document's shortcut keys and the clipboard
// commands, wired to the subsystems that do the work.
#include "app/main_window.h"
#include "assistant/assistant_settings.h"
#include "assistant/check_all.h"
#include "assistant/spelling_choices.h"
#include "assistant/suggestions_panel.h"
#include "assistant/what_now.h"
#include "documents/document_files.h"
#include "editor/clipboard_commands.h"
#include "editor/find_panel.h"
#include "editor/font_panel.h"
#include "editor/line_spacing_panel.h"
#include "editor/key_commands.h"
#include "editor/toolbar.h"
#include "editor/window_keys.h"
#include "lock/special_features.h"
#include "platform/focus_mark.h"
#include "platform/rich_text/rich_text_control.h"
#include "platform/speaker.h"
#include "platform/spoken_prompts.h"
#include "printing/page_setup_panel.h"
#include "printing/print_commands.h"
#include "speech/speech_subsystem.h"
#include "speech/speech_tools_strip.h"

#include <QApplication>
#include <QFrame>

#include <vector>

using qm::platform::RichTextControl;

namespace qm::app {

void MainWindow::attachKeyboard()
{
    clipboard_ =
        std::make_unique<qm::editor::ClipboardCommands>(*RTB_, [] { QApplication::beep(); });
    connect(RTB_, &RichTextControl::dropped, this,
            [this](int from, int to) { clipboard_->tidyDropped(from, to); });

    // While a box of the spelling assistant waits for the writer, or the whole document is
    // being checked, commands that change the document wait too.
    const auto unlessBoxWaits = [this](std::function<void()> run) {
        return [this, run = std::move(run)] {
            if (changesWait())
                return;
            fraEdit_->hide();
            run();
        };
    };
    qm::editor::KeyCommandHost host;
    host.keysHeld = [this] { return choices_ && choices_->suggestionsUp(); };
    host.save = unlessBoxWaits([this] { documents_->save(); });
    // Insert mode with no name: the chosen file goes in at the caret, nothing asks to save.
    host.insertDocument = unlessBoxWaits([this] { documentFiles().OpenDocument(true, QString()); });
    host.find = unlessBoxWaits([this] { picFind_->Find(); });
    host.spacing = unlessBoxWaits([this] { fra1stLn_->Open(true); });
    host.fonts = unlessBoxWaits([this] { fraFont_->Open(); });
    host.pageSetup = unlessBoxWaits([this] { picPSet_->open(); });
    host.print = [this] { runPrint(&qm::printing::PrintCommands::printWholeDocument); };
    if (speech_) {
        host.readAloud = [this] {
            auto& voice = speech_->controller();
            const bool reading = state_.Talk;
            voice.StopSpeech();
            if (!reading)
                voice.SpeakDocument();
        };
    }
    keys_ = new qm::editor::KeyCommands(
        qm::editor::KeyCommandParts{*RTB_, *prompts_, services_.settings, *clipboard_,
                                    state_.kStart, state_.Rec,
                                    QString(qm::assistant::settings::Rec)},
        std::move(host), this);
    // Ctrl+B, Ctrl+U and Alt+I change the format without moving the selection.
    keys_->setReflectSelection([this] { Toolbar1_->ReflectSelection(); });

    // The window sees every key before the control that has the focus.
    auto* windowKeys = new qm::editor::WindowKeys(
        *this, *RTB_,
        qm::editor::WindowKeyHost{
            [this] { return choices_ && choices_->whatNowUp(); }, [this] { helpKey(); },
            [this] {
                if (!state_.boxWaiting)
                    picFind_->FindNext();
            },
            [this] { return windowEscape(); },
            [this](int key, Qt::KeyboardModifiers modifiers) {
                RichTextControl::KeyEvent e{key, modifiers, QString(), false, false};
                emit RTB_->keyDown(e);
                return e.handled;
            },
            [this](bool forward) { moveFocusToNextPart(forward); },
            // Keys in the page during the check; a box of the checker takes its own keys.
            [this] { return !state_.boxWaiting && changesWait(); }},
        this);
    qApp->installEventFilter(windowKeys);

    // Whichever control has the keyboard shows it with a ring; the page shows its caret.
    focusMark_ = new qm::platform::FocusMark(this);
    focusMark_->leaveAlone(RTB_);
}

bool MainWindow::windowEscape()
{
    QWidget* focus = QApplication::focusWidget();
    const auto holds = [focus](QWidget* part) {
        return part && part->isVisible() && focus && part->isAncestorOf(focus);
    };
    // Escape in a box or panel of our own closes it and does nothing else. The formatting
    // panels, the page set-up and the password box close themselves.
    std::vector<QWidget*> closeThemselves = formatPanels();
    closeThemselves.push_back(picPSet_);
    if (special_)
        closeThemselves.push_back(&special_->fraPass());
    for (QWidget* panel : closeThemselves) {
        if (holds(panel))
            return false;
    }
    if (holds(fraEdit_)) {
        closeEditPanel();
        RTB_->setFocus(Qt::OtherFocusReason);
        return true;
    }
    if (holds(fraListn_)) {
        fraListn_->toggle();
        RTB_->setFocus(Qt::OtherFocusReason);
        return true;
    }
    // On the suggestions panel, a slot holding the keyboard, Escape runs its choices.
    if (choices_ && choices_->suggestionsUp()) {
        emitEscape();
        return true;
    }
    // The other boxes of the spelling assistant take their own keys.
    if (state_.boxWaiting)
        return false;
    // Elsewhere (the toolbar, or nowhere while the page waits for a check): the checker's
    // Escape, as in the page.
    emitEscape();
    return true;
}

void MainWindow::emitEscape()
{
    RichTextControl::KeyEvent e{Qt::Key_Escape, Qt::NoModifier, QString(QChar(27)), false, false};
    emit RTB_->keyDown(e);
}

bool MainWindow::checkAllRunning() const
{
    return checkAll_ && checkAll_->running();
}

bool MainWindow::changesWait()
{
    if (state_.boxWaiting) {
        QApplication::beep();
        return true;
    }
    if (!checkAllRunning())
        return false;
    QApplication::beep();
    if (state_.FullH)
        prompts_->speaker().Speak(
            QStringLiteral("Please wait until the spelling check has finished."));
    return true;
}

void MainWindow::moveFocusToNextPart(bool forward)
{
    // The parts in the order they sit: the page, the toolbar, then whichever panels are open.
    std::vector<QWidget*> parts{RTB_, Toolbar1_};
    std::vector<QWidget*> panels{fraEdit_, fraListn_,
                                 choices_ ? static_cast<QWidget*>(&choices_->panel()) : nullptr,
                                 choices_ ? static_cast<QWidget*>(&choices_->whatNow()) : nullptr};
    for (QWidget* panel : formatPanels())
        panels.push_back(panel);
    for (QWidget* panel : panels) {
        if (panel && panel->isVisible())
            parts.push_back(panel);
    }
    QWidget* focus = QApplication::focusWidget();
    int current = 0;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (focus && (focus == parts[i] || parts[i]->isAncestorOf(focus)))
            current = static_cast<int>(i);
    }
    const int n = static_cast<int>(parts.size());
    for (int step = 1; step <= n; ++step) {
        QWidget* part =
            parts[static_cast<std::size_t>(((current + (forward ? step : -step)) % n + n) % n)];
        if (part == RTB_) {
            RTB_->setFocus(Qt::OtherFocusReason);
            return;
        }
        // The first control of the part that takes the keyboard, in its Tab order.
        for (QWidget* w = part->nextInFocusChain(); w && w != part; w = w->nextInFocusChain()) {
            if (part->isAncestorOf(w) && w->isVisible() && w->isEnabled() &&
                (w->focusPolicy() & Qt::TabFocus)) {
                w->setFocus(Qt::TabFocusReason);
                return;
            }
        }
    }
}

} // namespace qm::app
