// The document files, their commands and the timed back-up, connected to the window.
#include "app/main_window.h"
#include "app/memory_watch.h"
#include "assistant/spell_assistant.h"
#include "assistant/spell_checker.h"
#include "assistant/spelling_choices.h"
#include "documents/auto_backup.h"
#include "documents/document_caption.h"
#include "documents/document_commands.h"
#include "documents/document_files.h"
#include "platform/rich_text/rich_text_control.h"
#include "platform/speaker.h"
#include "speech/speech_subsystem.h"
#include "platform/spoken_prompts.h"

#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QSessionManager>
#include <QTextDocument>
#include <QTimer>

using qm::platform::RichTextControl;
using qm::platform::Speaker;
using qm::platform::SpokenPrompts;

namespace qm::app {

using qm::documents::DocumentFiles;
using qm::documents::DocumentHost;

namespace {

// Used when the program has no voice: prompts are shown, nothing is said.
class SilentSpeaker : public Speaker {
public:
    void Speak(const QString&) override {}
    void StopSpeech() override {}
};

} // namespace

void MainWindow::attachDocuments()
{
    fraSaved_ = new QLabel(QStringLiteral("saved"), fraText_);
    fraSaved_->setObjectName(QStringLiteral("fraSaved"));
    fraSaved_->setAlignment(Qt::AlignCenter);
    fraSaved_->setStyleSheet(QStringLiteral(
        "QLabel { background: #2e7d32; color: white; font: bold 20pt 'Liberation Sans';"
        " border-radius: 8px; padding: 8px 24px; }"));
    fraSaved_->hide();

    Speaker* speaker = speech_ ? &speech_->controller() : nullptr;
    if (!speaker) {
        silentSpeaker_ = std::make_unique<SilentSpeaker>();
        speaker = silentSpeaker_.get();
    }
    prompts_ =
        std::make_unique<SpokenPrompts>(services_.dialogs, *speaker, state_.FullH, state_.Hhide);

    DocumentHost host;
    host.setCaption = [this](const QString& caption) { setWindowTitle(caption); };
    host.pageChanged = [this] { FormResize(); };
    host.focusDocument = [this] {
        if (RTB_->isEnabled())
            RTB_->setFocus();
    };
    // What the checker found in the old content does not apply to the new.
    // The assistant is made after the documents; by the time a document is replaced it exists.
    host.newDocumentStarted = [this] { state_.DicTmp.reset(); };
    host.documentReplaced = [this] {
        if (spelling_)
            spelling_->checker().reset();
        // A panel about a word of the old content would stand over the new.
        if (choices_) {
            choices_->hideHomophonePanels();
            if (choices_->suggestionsUp())
                choices_->closeSuggestions();
        }
    };
    host.showSavedBadge = [this] {
        fraSaved_->adjustSize();
        fraSaved_->move((fraText_->width() - fraSaved_->width()) / 2,
                        (fraText_->height() - fraSaved_->height()) / 3);
        fraSaved_->raise();
        fraSaved_->show();
        Timer2_->start();
    };
    const qm::platform::AppPaths& paths = services_.paths;
    qm::documents::DocumentPlaces places{
        paths.documents(), paths.ownDataFolders(),
        qm::documents::LiveBackups(paths.backupList(), paths.recovery())};
    documents_ = std::make_unique<qm::documents::DocumentManager>(
        state_, state_, *RTB_, services_.settings, *prompts_,
        paths.documents() + QStringLiteral("/Untitled.qmr"), host, *Timer1_, std::move(places));

    connect(Timer1_, &QTimer::timeout, this, [this] { autoBackup().tick(state_.Preview); });
    // Timer3: the memory watch, and the end of a first Escape's cancel.
    memoryWatch_ = std::make_unique<MemoryWatch>(state_, *prompts_, &MemoryWatch::systemMemoryLoad);
    connect(Timer3_, &QTimer::timeout, this, [this] {
        memoryWatch_->tick();
        if (!RTB_->isVisible() && fraText_->isVisible())
            RTB_->show();
    });
    Timer3_->start();
    connect(Timer2_, &QTimer::timeout, this, [this] {
        fraSaved_->hide();
        Timer2_->stop();
    });
    // Every edit of the text or its formatting changes the document (the marking colours are
    // saved with it too).
    connect(RTB_, &RichTextControl::contentsChange, this, [this](int, int removed, int added) {
        if (removed || added)
            state_.Change = true;
    });

    connect(qApp, &QGuiApplication::commitDataRequest, this,
            [this](QSessionManager&) { sessionEndRequested(); });
}

void MainWindow::sessionEndRequested()
{
    autoBackup().onClosing(true, documentFiles().documentEmpty());
    if (!sessionEnding_) {
        sessionEnding_ = true;
        // A logout can be cancelled, and Qt does not say so: the user working in the program
        // again is the sign that the session goes on.
        qApp->installEventFilter(this);
    }
}

void MainWindow::endSession()
{
    // A box now would wait for no one while the logout waits, then kills us.
    services_.dialogs.endSession();
    sessionEndRequested();
    close();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (sessionEnding_) {
        switch (event->type()) {
            case QEvent::KeyPress:
            case QEvent::MouseButtonPress:
                sessionEnding_ = false;
                qApp->removeEventFilter(this);
                break;
            default: break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void MainWindow::startWithDocument(const QString& documentName)
{
    const QString untitled = documentCommands().untitledPath();
    if (!documentName.isEmpty()) {
        // A name that is not there yet is a new document to be saved under it.
        if (!QFileInfo::exists(documentName) && documentFiles().NameNewDocument(documentName))
            return;
        if (documentFiles().OpenDocument(false, documentName) !=
            DocumentFiles::OpenResult::Opened) {
            // The named file could not be opened: start with an empty document instead.
            state_.Opus = untitled;
            setWindowTitle(qm::documents::documentCaption(untitled));
        }
        return;
    }
    if (foundBackups_.empty()) {
        state_.Opus = untitled;
        setWindowTitle(qm::documents::documentCaption(untitled));
        return;
    }
    if (!autoBackup().recover(foundBackups_, untitled))
        setWindowTitle(
            qm::documents::documentCaption(state_.Opus.isEmpty() ? untitled : state_.Opus));
}

} // namespace qm::app
