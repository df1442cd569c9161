#pragma once

#include "documents/document_manager.h"
#include "editor/toolbar.h"

#include "app/app_services.h"
#include "app/app_state.h"

#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

namespace qm::platform {
class FocusMark;
class RichTextControl;
class Speaker;
class SpokenPrompts;
} // namespace qm::platform

namespace qm::speech {
class SpeechSubsystem;
class SpeechToolsStrip;
} // namespace qm::speech

namespace qm::help {
class ButtonTips;
class FullHelpSwitch;
class HelpMenu;
class HelpWindow;
class QuickTips;
} // namespace qm::help

namespace qm::editor {
class CasePanel;
class ViewZoom;
class ClipboardCommands;
class FindPanel;
class FontPanel;
class KeyCommands;
class LineSpacingPanel;
struct PageColourParts;
} // namespace qm::editor

namespace qm::lock {
class SpecialFeatures;
}
namespace qm::printing {
class PageSetupPanel;
class PrintCommands;
class PrintPreview;
} // namespace qm::printing

namespace qm::assistant {
class CheckAll;
class SpellAssistant;
class SpellingChoices;
} // namespace qm::assistant

class QFrame;
class QGridLayout;
class QLabel;
class QPushButton;
class QScrollBar;
class QTimer;

namespace qm::app {

class MemoryWatch;

// form1: the main window. It owns every panel, timer and the state record, runs the start-up
// load step and lays the page out; the features themselves live in their subsystems.
class MainWindow : public QWidget {
    Q_OBJECT
public:
    explicit MainWindow(AppServices& services, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The load step: reads the settings, writes first-run defaults, loads the word store and
    // decides what the user sees first. progress follows the word-store loading (1 to 21).
    // documentName is the file named when the program was started (empty: none).
    void FormLoad(const QString& documentName, const std::function<void(int)>& progress = {});

    AppState& state() { return state_; }
    const AppState& state() const { return state_; }
    AppServices& services() { return services_; }

    platform::RichTextControl* RTB() const { return RTB_; }
    QFrame* fraText() const { return fraText_; }
    QPushButton* cmdEdCheck() const { return cmdEdCheck_; }
    qm::help::ButtonTips* buttonTips() const { return tips_; }
    QScrollBar* VBar() const { return VBar_; }
    qm::editor::Toolbar* Toolbar1() const { return Toolbar1_; }
    // The writer's magnification of the page's text (Ctrl+plus, Ctrl+minus, Ctrl+0).
    qm::editor::ViewZoom& viewZoom() { return *zoom_; }

    QTimer* Timer1() const { return Timer1_; }
    QTimer* Timer2() const { return Timer2_; }
    QTimer* Timer3() const { return Timer3_; }
    QTimer* Timer4() const { return Timer4_; }
    QTimer* Timer5() const { return Timer5_; }
    QTimer* Timer6() const { return Timer6_; }
    QTimer* Timer7() const { return Timer7_; }
    QTimer* timerDepth() const { return timerDepth_; }

    // The document to open from the program's arguments: the first file name, exactly as
    // given (a leading "--" is skipped); empty when there is none.
    static QString documentNameOf(const QStringList& arguments);
    // The same from the bytes the program was given. A name that is not UTF-8 cannot be named
    // again once read as text (saving would make a new file under a changed name): it comes
    // back as unreadable, in its shown form, and name is empty.
    struct StartName {
        QString name;
        QString unreadable;
    };
    static StartName documentNameOf(const QList<QByteArray>& arguments);
    // Tells the writer that the file named at start cannot be opened by its name.
    void refuseUnreadableName(const QString& shownName);
    // A later start of the program handed over its document (empty: it only wants the window
    // seen; unreadable: a name that cannot be read, in its shown form). The window comes
    // forward; the document opens as soon as no box waits for the writer and no check runs.
    void takeHandedDocument(const QString& name, bool unreadable = false);

    platform::SpokenPrompts& prompts() { return *prompts_; }
    qm::documents::DocumentManager& documents() { return *documents_; }
    qm::documents::DocumentFiles& documentFiles() { return documents_->files(); }
    qm::documents::DocumentCommands& documentCommands() { return documents_->commands(); }
    qm::documents::AutoBackup& autoBackup() { return documents_->backup(); }
    QLabel* fraSaved() const { return fraSaved_; }
    QFrame* fraEdit() const { return fraEdit_; }
    qm::lock::SpecialFeatures* specialFeatures() const { return special_; }
    // Closes the teacher's rows and hides the edit panel.
    void closeEditPanel();
    MemoryWatch& memoryWatch() { return *memoryWatch_; }
    // Speech, when the program has a voice (null otherwise).
    qm::speech::SpeechSubsystem* speech() const { return speech_.get(); }
    qm::speech::SpeechToolsStrip* fraListn() const { return fraListn_; }
    // The spelling assistant: the checker and its triggers (a child of the window).
    qm::assistant::SpellAssistant* spellAssistant() const { return spelling_; }
    // A found mistake's choices: the suggestions panel, What Now? and the type-your-word box.
    qm::assistant::SpellingChoices* spellingChoices() const { return choices_; }
    // Copy, Cut, Paste, Undo and Clear, and the document's shortcut keys.
    qm::editor::ClipboardCommands& clipboard() { return *clipboard_; }
    qm::editor::KeyCommands* keyCommands() const { return keys_; }
    // The ring around the control that has the keyboard.
    platform::FocusMark* focusMark() const { return focusMark_; }
    // The formatting panels over the page.
    qm::editor::FindPanel* picFind() const { return picFind_; }
    qm::editor::LineSpacingPanel* fra1stLn() const { return fra1stLn_; }
    qm::editor::CasePanel* picCase() const { return picCase_; }
    qm::editor::FontPanel* fraFont() const { return fraFont_; }
    // Printing: the page-setup panel, the print commands and the whole-page preview.
    qm::printing::PageSetupPanel* picPSet() const { return picPSet_; }
    qm::printing::PrintCommands& printCommands() { return *print_; }
    qm::printing::PrintPreview* frmPP() const { return frmPP_; }

    // Help: the help button's menu, the help window (made when first asked for) and Quick Tips.
    qm::help::HelpMenu* fraHelp() const { return fraHelp_; }
    qm::help::HelpWindow* helpWindow() const { return helpWindow_.get(); }
    qm::help::QuickTips* frmTip() const { return frmTip_.get(); }
    // The full help at page (a file of the help folder; empty: the list of pages).
    void showHelp(const QString& page = QString());
    void showTradHelp();
    // The Quick Tips window: at start-up only when the settings ask for it; by hand always.
    void showQuickTips(bool byHand);
    void showAbout();
    // F1: the page of the button that has the keyboard or the pointer, else the list of pages.
    void helpKey();

    // The emergency back-ups found at start-up, newest first (empty when none).
    const std::vector<qm::documents::LiveBackups::Found>& foundBackups() const
    {
        return foundBackups_;
    }

    // The personal dictionary file.
    QString userDictionaryPath() const;

    // Lays the page out for the present window size (run on every resize and when the page
    // changes).
    void FormResize();

    // The session is ending (logout, shutdown): writes the back-up and keeps it for the next
    // start. Until the user works in the program again, closing asks nothing.
    void sessionEndRequested();
    // The process was told to end (SIGTERM, SIGHUP): keeps the work in the back-up and closes
    // the window without questions. From then on no box waits for a person.
    void endSession();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void closeEvent(QCloseEvent* event) override;
    void attachSpeech();
    void attachEditPanel();
    // The toolbar across the top, made after the document, its files and the edit panel.
    void attachToolbar();
    void attachKeyboard();
    void attachFormatPanels();
    void attachHelp();
    void toggleHelpMenu();
    // The help window, made when first asked for.
    qm::help::HelpWindow& helpWindowMade();
    // The help folder's page is missing: the writer is told plainly.
    void helpMissing(const QString& file);
    std::vector<QWidget*> formatPanels() const;
    // Lower case: its words checked again at the shallowest depth.
    void recheckAtDepthZero(int start, int end);
    qm::editor::PageColourParts pageColourParts();
    void choosePageColour();
    // Start-up: the page takes the colour kept for it.
    void paintKeptPageColour();
    void attachPrinting();
    // Runs a print command: the panel and the preview close first; the caption comes back after.
    void runPrint(void (qm::printing::PrintCommands::*command)());
    // F6 and Ctrl+Tab: the page, the toolbar and the open panels in turn.
    void moveFocusToNextPart(bool forward);
    // Escape where the page does not have the keyboard: true when it was taken.
    bool windowEscape();
    // The checker's Escape, as pressed in the page.
    void emitEscape();
    // A command that would change the document while a box of the spelling assistant waits
    // for the writer, or while "Spell check all" runs: a beep (and during the check, with full
    // help, the reason said); true when the command must wait.
    bool changesWait();
    bool checkAllRunning() const;
    void addEditPanelItem(QWidget* item);
    void attachDocuments();
    void startSpeech();
    void startWithDocument(const QString& documentName);
    // Opens the handed documents one at a time, waiting while the window is busy.
    void openHandedDocuments();

    void buildWidgets();
    // Every panel over the page and every box stays inside the screen it is on.
    void keepPanelsOnScreen();
    // Creates the subsystem controllers and connects them to the window's controls.
    void attachSubsystems();
    void loadWordStore(const std::function<void(int)>& progress);
    void Unload();
    void readWindowPlacement();
    void resetPageToA4();
    void reportError(const QString& procedure, const QString& description);

    AppServices& services_;
    AppState state_;
    std::vector<qm::documents::LiveBackups::Found> foundBackups_;
    bool layingOut_ = false;
    bool loaded_ = false; // the load step is over
    struct HandedDocument {
        QString name;
        bool unreadable = false;
    };
    std::vector<HandedDocument> handed_;
    QTimer* handedRetry_ = nullptr;

    qm::editor::Toolbar* Toolbar1_ = nullptr;
    QFrame* fraText_ = nullptr;
    platform::RichTextControl* RTB_ = nullptr;
    QScrollBar* VBar_ = nullptr;
    qm::editor::ViewZoom* zoom_ = nullptr;

    QLabel* fraSaved_ = nullptr;
    QFrame* fraEdit_ = nullptr;
    QGridLayout* editLayout_ = nullptr;
    int editItems_ = 0;
    qm::lock::SpecialFeatures* special_ = nullptr;
    QPushButton* cmdColSys_ = nullptr; // the whole-system colour switch
    std::unique_ptr<platform::Speaker> silentSpeaker_;
    std::unique_ptr<qm::speech::SpeechSubsystem> speech_;
    qm::speech::SpeechToolsStrip* fraListn_ = nullptr;
    std::unique_ptr<platform::SpokenPrompts> prompts_;
    std::unique_ptr<qm::documents::DocumentManager> documents_;
    bool sessionEnding_ = false;
    std::unique_ptr<MemoryWatch> memoryWatch_;
    // Made by attachSubsystems, owned as children.
    qm::assistant::SpellAssistant* spelling_ = nullptr;
    qm::assistant::SpellingChoices* choices_ = nullptr;
    qm::assistant::CheckAll* checkAll_ = nullptr; // "Spell check all"
    // Made by attachEditPanel: the back-up interval button and the type delay label.
    QPushButton* cmdAutoBack_ = nullptr;
    QPushButton* cmdEdCheck_ = nullptr;
    qm::help::ButtonTips* tips_ = nullptr;
    std::unique_ptr<qm::help::FullHelpSwitch> fullHelp_;
    std::unique_ptr<qm::editor::ClipboardCommands> clipboard_;
    qm::editor::KeyCommands* keys_ = nullptr;
    platform::FocusMark* focusMark_ = nullptr;
    qm::editor::FindPanel* picFind_ = nullptr;
    qm::editor::LineSpacingPanel* fra1stLn_ = nullptr;
    qm::editor::CasePanel* picCase_ = nullptr;
    qm::editor::FontPanel* fraFont_ = nullptr;
    std::unique_ptr<qm::printing::PrintCommands> print_;
    qm::printing::PageSetupPanel* picPSet_ = nullptr;
    qm::printing::PrintPreview* frmPP_ = nullptr;
    QString captionWhilePrinting_;

    QTimer* Timer1_ = nullptr;
    QTimer* Timer2_ = nullptr;
    QTimer* Timer3_ = nullptr;
    QTimer* Timer4_ = nullptr;
    QTimer* Timer5_ = nullptr;
    QTimer* Timer6_ = nullptr;
    QTimer* Timer7_ = nullptr;
    QTimer* timerDepth_ = nullptr;

    // Help. The windows go before the voice they speak with.
    qm::help::HelpMenu* fraHelp_ = nullptr;
    std::unique_ptr<qm::help::HelpWindow> helpWindow_;
    std::unique_ptr<qm::help::QuickTips> frmTip_;
};

} // namespace qm::app
