#pragma once

#include "assistant/assistant_state.h"
#include "platform/screen_state.h"
#include "speech/speech_state.h"
#include "assistant/assistant_panels.h"
#include "platform/rich_text/rich_text_control.h"

#include <QObject>

class QLabel;
class QTimer;

// When words are checked: the document control's key and mouse events, the type delay
// (Timer4), the re-check of hand-fixed words (Timer5) and Escape decide which word to hand to
// CatchWord, and which states hold checks back.
namespace qm::platform {
class SettingsStore;
} // namespace qm::platform

namespace qm::assistant {

class SpellChecker;

struct TriggerParts {
    AssistantState& state;
    qm::speech::SpeechState& speech; // the voice switches and the last word said
    platform::RichTextControl& RTB;
    SpellChecker& checker;
    AssistantPanels& panels;
    platform::SettingsStore& settings;
    QTimer* Timer4 = nullptr;    // type delay
    QTimer* Timer5 = nullptr;    // re-check around the caret
    QLabel* labTypDel = nullptr; // "Type delay" label, when the window has one
    QScrollBar* VBar = nullptr;
};

class CheckTriggers : public QObject {
    Q_OBJECT
public:
    explicit CheckTriggers(const TriggerParts& parts, QObject* parent = nullptr);

    // The "Type delay" setting: asks for the seconds, at least 3, and shows them on the label.
    void SetTypeDelay();
    // At start-up: the stored seconds set the type-delay timer and the label shows them as stored.
    void loadTypeDelay();
    // The label that shows the type delay, once the edit panel has made it.
    void setTypeDelayLabel(QLabel* label) { labTypDel_ = label; }

    // The timers' work (also called directly by tests).
    void TypeDelayElapsed();
    void RecheckElapsed();

private:
    void keyDown(platform::RichTextControl::KeyEvent& e);
    // The menu key or Shift+F10 on a found mistake: its suggestions, with the keyboard in them.
    void suggestionsFromKeyboard();
    void keyPress(platform::RichTextControl::KeyEvent& e);
    void keyUp(platform::RichTextControl::KeyEvent& e);
    void mouseDown(platform::RichTextControl::MouseEvent& e);
    void mouseMove(platform::RichTextControl::MouseEvent& e);
    void mouseUp(platform::RichTextControl::MouseEvent& e);
    // Right after a right click the double click selects nothing: the word stays as it was.
    void doubleClick(platform::RichTextControl::MouseEvent& e);
    void click(platform::RichTextControl::MouseEvent& e);

    // The key release handling, shared by real keys and the type delay's simulated Space.
    void handleKeyUp(int vk, int qtKey, const QString& text, Qt::KeyboardModifiers modifiers);
    void escape();
    void restartTypeDelay();
    QTextCharFormat formatAt(int position) const;
    QTextCharFormat formatAtCaret() const;
    // A selection that takes in more than the found mistake it starts in (Select All, say).
    bool selectionGoesBeyondMistake() const;
    // The bounds and selection of the word at the caret, in the mark style's span.
    void recolourClickedWord(const QTextCharFormat& format);

    AssistantState& s_;
    qm::speech::SpeechState& speech_;
    platform::RichTextControl& RTB_;
    SpellChecker& checker_;
    AssistantPanels& panels_;
    platform::SettingsStore& settings_;
    QTimer* Timer4_;
    QTimer* Timer5_;
    QLabel* labTypDel_;
    QScrollBar* VBar_;
    bool timer5Started_ = false; // a key in hand-fix text has started the re-check timer
};

} // namespace qm::assistant
