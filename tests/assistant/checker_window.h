#pragma once

// A real main window started offscreen in a private home, with scripted dialogs, a small
// dictionary, and a search clock that never runs out, for driving the spell checker with keys
// and clicks.

#include "app/main_window.h"
#include "assistant/assistant_panels.h"
#include "assistant/spell_assistant.h"
#include "assistant/spell_checker.h"
#include "assistant/check_triggers.h"
#include "platform/desktop_integration.h"
#include "platform/dialogs.h"
#include "platform/rich_text/rich_text_control.h"
#include "platform/settings_backend.h"
#include "platform/settings_store.h"
#include "test_support.h"

#include <QStringList>
#include <QTextCharFormat>

#include <memory>
#include <string>
#include <vector>

namespace qmtest {

// Records what the checker asks of the panels that later parts of the program provide.
class RecordingPanels : public qm::assistant::PlainPanels {
public:
    using PlainPanels::PlainPanels;
    void ShowHomophones(const QString& word) override { homophones << word; }
    void ShowSuggestions() override { ++suggestionsShown; }
    void reloadFromBackup() override { ++reloads; }

    QStringList homophones;
    int suggestionsShown = 0;
    int reloads = 0;
};

class CheckerWindow {
public:
    // Words of the test dictionary (beside the common ones the tests type).
    explicit CheckerWindow(const std::vector<std::string>& extraWords = {});
    ~CheckerWindow();

    qm::app::MainWindow& window() { return *window_; }
    qm::app::AppState& state() { return window_->state(); }
    qm::platform::RichTextControl& rtb() { return *window_->RTB(); }
    qm::assistant::SpellAssistant& assistant() { return *assistant_; }
    qm::assistant::SpellChecker& checker() { return assistant_->checker(); }
    qm::assistant::CheckTriggers& triggers() { return assistant_->triggers(); }
    qm::platform::ScriptedDialogs& dialogs() { return dialogs_; }
    RecordingPanels& panels() { return *panels_; }
    qm::platform::SettingsStore& settings() { return *settings_; }

    void type(const QString& keys);                 // each character pressed and released
    void key(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier);
    void click(int position, Qt::MouseButton button = Qt::LeftButton); // on that character
    // Waits until no search is under way; false when it took too long.
    bool waitForSearches();

    QString text() { return rtb().Text(); }
    QTextCharFormat formatOf(int position); // of the character at the 0-based position
    void setCaret(int position) { rtb().SetSelStart(position); }

private:
    TempHome home_;
    qm::platform::AppPaths paths_;
    qm::platform::ScriptedDialogs dialogs_;
    std::unique_ptr<qm::platform::SettingsBackend> backend_;
    std::unique_ptr<qm::platform::DesktopIntegration> desktop_;
    std::unique_ptr<qm::platform::SettingsStore> settings_;
    std::unique_ptr<qm::app::AppServices> services_;
    std::unique_ptr<qm::app::MainWindow> window_;
    std::unique_ptr<RecordingPanels> panels_;
    qm::assistant::SpellAssistant* assistant_ = nullptr;
};

} // namespace qmtest
