#pragma once

#include "editor/typing_steps.h"
#include "platform/rich_text/rich_text_control.h"

#include <QDate>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace qm::platform {
class SettingsStore;
class SpokenPrompts;
} // namespace qm::platform

namespace qm::editor {

enum class Toggle;

class ClipboardCommands;

// A key that leaves the document as it is, whatever control it reaches: moving and selecting,
// the window's own keys, and the commands that only read the document (copy, select all,
// reading aloud, the word count, printing, the recording switch). Every other key may change it.
bool keyLeavesDocument(int key, Qt::KeyboardModifiers modifiers);

// What the key commands work on. The flags belong to the window's state; the key commands
// only read and write them.
struct KeyCommandParts {
    platform::RichTextControl& RTB;
    platform::SpokenPrompts& prompts;
    platform::SettingsStore& settings;
    ClipboardCommands& clipboard;
    int& kStart;        // caret remembered at the last key down
    bool& Rec;          // record mistakes and corrections
    QString recSetting; // the setting Rec is stored under
};

// The commands that live in other parts of the program. One left empty says plainly that the
// feature is not ready yet.
struct KeyCommandHost {
    std::function<bool()> keysHeld;         // a panel of the checker takes the keys as they are
    std::function<void()> reflectSelection; // the toolbar follows the selection's format
    std::function<void()> readAloud;        // Ctrl+W: stop speaking, or read the document aloud
    std::function<void()> save;             // Ctrl+S
    std::function<void()> insertDocument;   // Ctrl+O: saved text goes in at the caret
    std::function<void()> find;             // Ctrl+F
    std::function<void()> spacing;          // Ctrl+L
    std::function<void()> pageSetup;        // Ctrl+P
    std::function<void()> fonts;            // Ctrl+T
    std::function<void()> print;            // Alt+P
    std::function<QDate()> today;           // empty: the system's date
};

// The document's shortcut keys. Connect after the spelling checker's key handler: a key the
// checker has handled is not looked at. Also makes each typed word its own undo step.
class KeyCommands : public QObject {
    Q_OBJECT
public:
    KeyCommands(const KeyCommandParts& parts, KeyCommandHost host, QObject* parent = nullptr);

    // The commands behind the keys, for the toolbar and the edit panel too.
    void ToggleBold();
    void ToggleItalic();
    void ToggleUnderline();
    void AskIndent();       // Ctrl+D
    bool ToggleBullets();   // Alt+B; false when the indent box was left empty
    void ToggleRecording(); // Ctrl+R
    void ShowWordCount();   // Alt+C
    void InsertShortDate(); // Alt+D
    void InsertLongDate();  // Ctrl+Alt+D

    // The toolbar, once it is made, follows the format changes of the keys.
    void setReflectSelection(std::function<void()> reflect)
    {
        host_.reflectSelection = std::move(reflect);
    }

    TypingSteps& typingSteps() { return steps_; }

private:
    void toggle(Toggle which);
    void keyDown(platform::RichTextControl::KeyEvent& e);
    void keyPress(platform::RichTextControl::KeyEvent& e);
    // Runs a command of another part, or says it is not ready yet.
    void run(const std::function<void()>& command, const QString& feature);
    void remember();
    void insertAtCaret(const QString& text);
    // The millimetres typed into a box, as twips between 0 and the page's text width; nothing
    // when the answer holds no number (the user has been told).
    std::optional<int> indentFrom(const QString& answer);
    QDate today() const;

    platform::RichTextControl& RTB_;
    platform::SpokenPrompts& prompts_;
    platform::SettingsStore& settings_;
    ClipboardCommands& clipboard_;
    int& kStart_;
    bool& Rec_;
    QString recSetting_;
    KeyCommandHost host_;
    TypingSteps steps_;
    int rememberedLength_ = 0;
};

} // namespace qm::editor
