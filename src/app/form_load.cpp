// The main window's load step: from reading the settings to the first thing the user sees.
#include "app/app_log.h"
#include "app/first_run.h"
#include "app/main_window.h"
#include "app/screen_metrics.h"
#include "app/window_settings.h"
#include "assistant/assistant_settings.h"
#include "assistant/best_guess.h"
#include "assistant/check_triggers.h"
#include "assistant/depth_button.h"
#include "assistant/spell_assistant.h"
#include "assistant/spelling_choices.h"
#include "assistant/what_now.h"
#include "editor/editor_settings.h"
#include "lock/special_features.h"
#include "help/full_help_switch.h"
#include "help/help_settings.h"
#include "speech/speech_settings.h"
#include "documents/auto_backup.h"
#include "documents/document_files.h"
#include "platform/desktop_integration.h"
#include "platform/dialogs.h"
#include "platform/rich_text/rich_text_control.h"
#include "platform/settings_store.h"
#include "printing/page_model.h"
#include "spelling/dictionary_loader.h"
#include "spelling/homophone_hints.h"
#include "spelling/never_suggest.h"

#include <QDir>
#include <QGraphicsTextItem>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

#include <cmath>

using qm::platform::AppPaths;
using qm::platform::SettingsStore;

namespace qm::app {

using qm::documents::DocumentFiles;

using qm::printing::ReadPageSettings;

namespace {

int toInt(double v)
{
    return static_cast<int>(std::nearbyint(v));
}

} // namespace

void MainWindow::readWindowPlacement()
{
    SettingsStore& s = services_.settings;
    const int winState = toInt(s.ReadNumber(settings::WinState));
    const double px = state_.px();
    const double py = state_.py();
    const int top = toInt(s.ReadNumber(settings::FormTop) / py);
    const int left = toInt(s.ReadNumber(settings::FormLeft) / px);
    int w = toInt(s.ReadNumber(settings::FormWidth) / px);
    int h = toInt(s.ReadNumber(settings::FormHeight) / py);
    // A placement that cannot be shown falls back to something usable.
    if (w < minimumWidth())
        w = 800;
    if (h < minimumHeight())
        h = 600;
    setGeometry(left, top, w, h);
    Qt::WindowStates states = Qt::WindowNoState;
    if (winState == 2)
        states = Qt::WindowMaximized;
    else if (winState == 1)
        states = Qt::WindowMinimized;
    setWindowState(states);
}

void MainWindow::loadWordStore(const std::function<void(int)>& progress)
{
    const AppPaths& paths = services_.paths;
    auto loaded = qm::spelling::LoadDictionaries(paths.programFiles().toStdString(),
                                                 userDictionaryPath().toStdString(), progress);
    state_.store = std::move(loaded.store);
    state_.User = std::make_shared<const qm::spelling::WordList>(std::move(loaded.user));
    const std::filesystem::path files(paths.programFiles().toStdString());
    // Read by the first search that wants it, on the search worker.
    state_.bestGuessData = std::make_shared<qm::assistant::BestGuessData>(
        files / qm::spelling::kFrequencyTableFile, files / qm::spelling::kWordPairsFile);
    // The hints are a nicety: without them the panel shows its words alone.
    std::string hintsError;
    auto hints =
        qm::spelling::HomophoneHints::load(files / qm::spelling::kHomophoneHintsFile, hintsError);
    if (hints)
        state_.hints = std::make_shared<const qm::spelling::HomophoneHints>(std::move(*hints));
    else
        qCInfo(lcApp) << "no homophone hints:" << QString::fromStdString(hintsError);
    // Without the list nothing is kept out of the suggestions; the window works on.
    std::string neverError;
    state_.neverSuggest = std::make_shared<const qm::spelling::NeverSuggest>(
        qm::spelling::NeverSuggest::load(files / qm::spelling::kNeverSuggestFile, neverError));
    if (!neverError.empty())
        qCWarning(lcApp) << "every word may be offered, the words never offered are missing:"
                         << QString::fromStdString(neverError);
    // One box for all of them: a missing data folder would otherwise stack twenty-two boxes.
    const QString label = QStringLiteral("Form_load\r");
    QStringList problems;
    for (const std::string& error : loaded.errors) {
        QString text = QString::fromStdString(error);
        if (text.startsWith(label))
            text.remove(0, label.size());
        problems << text;
    }
    if (!problems.isEmpty())
        reportError(QStringLiteral("Form_load"), problems.join(u'\n'));
}

void MainWindow::FormLoad(const QString& documentName, const std::function<void(int)>& progress)
{
    SettingsStore& s = services_.settings;
    const AppPaths& paths = services_.paths;

    // The pending list starts empty; the run's accepted words start as a line break.
    state_.Text1 = QStringLiteral("*");
    state_.DicTmp.reset();

    // Screen measures.
    QScreen* screen = QGuiApplication::primaryScreen();
    const QSize size = screen ? screen->size() : QSize(1024, 768);
    const ScreenMetrics m =
        measureScreen(size.width(), size.height(), screen ? screen->logicalDotsPerInchX() : 96,
                      screen ? screen->logicalDotsPerInchY() : 96);
    state_.mW = m.mW;
    state_.mH = m.mH;
    state_.Px = m.Px;
    state_.Py = m.Py;
    state_.OldX = m.OldX;
    state_.OldY = m.OldY;

    QString folderError;
    if (!paths.ensureUserFolders(&folderError))
        reportError(QStringLiteral("Form_load"), folderError);

    // First run: defaults and the document type.
    const bool firstRun = isFirstRun(s);
    if (firstRun) {
        const FirstRunPage p = firstRunPage(m);
        qm::printing::copyPageMeasures(p, state_);
        state_.pageSize = QStringLiteral("A4");
        state_.Orientation = 1;
        state_.MinS = 5;
        writeFirstRunSettings(s, m, paths.documents());
    }
    QString registrationError;
    if (!keepDocumentTypeRegistered(s, services_.desktop, firstRun, services_.programFile,
                                    paths.programFolder + QStringLiteral("/Gra/quillmate.png"),
                                    &registrationError))
        reportError(QStringLiteral("Form_load"), registrationError);
    repairOlderSettings(s);
    s.WriteSetting(settings::QMApp, services_.programFile);

    // The document's font.
    const QFont font = qm::editor::loadDocumentFont(s);
    RTB_->document()->setDefaultFont(font);
    {
        QTextCursor c(RTB_->document());
        QTextCharFormat f;
        f.setFont(font);
        c.select(QTextCursor::Document);
        c.mergeCharFormat(f);
        RTB_->textItem()->setTextCursor(c);
        QTextCursor end(RTB_->document());
        end.movePosition(QTextCursor::End);
        end.setCharFormat(f);
        RTB_->textItem()->setTextCursor(end);
    }

    qm::assistant::loadSearchSettings(s, state_);

    ReadPageSettings(state_, s);
    autoBackup().loadInterval();
    if (cmdAutoBack_)
        cmdAutoBack_->setText(QStringLiteral("AutoBack\n") + QString::number(state_.MinS) +
                              QStringLiteral("min"));
    state_.FRS = 1;
    readWindowPlacement();

    // A password file puts the teacher's rows behind "Special features"; without one the
    // writer may always add to their own words and set the search depth.
    special_->start();
    if (!special_->passwordInUse() && choices_) {
        choices_->whatNow().setAddingAllowed(true);
        state_.DepthOn = true;
    }
    if (choices_)
        choices_->depthButton().followSwitch();

    paintKeptPageColour();

    spelling_->triggers().loadTypeDelay();

    qm::help::loadHelpSettings(s, {state_.FullH, state_.Homo});
    cmdEdCheck_->setText(qm::help::FullHelpSwitch::captionFor(state_.FullH));

    // Left-align, remember the base size, and start with an empty undo history.
    {
        QTextCursor c = RTB_->textItem()->textCursor();
        QTextBlockFormat b;
        b.setAlignment(Qt::AlignLeft);
        c.mergeBlockFormat(b);
        const double pt = c.charFormat().fontPointSize();
        state_.KeepSz = toInt(pt > 0 ? pt : font.pointSizeF());
        RTB_->document()->clearUndoRedoStacks();
    }

    state_.Change = false;
    loadWordStore(progress);

    show();
    FormResize();

    qm::assistant::loadRetypeSetting(s, state_);
    qm::speech::loadSpeakFoundWordsSetting(s, state_);

    // A save killed before it finished leaves its temporary file; an emergency back-up, a crash.
    // Back-ups are offered wherever their documents are: those listed when they were written,
    // and those of unnamed documents in the documents folders.
    documentFiles().removeStaleTemporaryFiles(paths.documents());
    foundBackups_ = documentFiles().backupsToOffer({paths.documents(), paths.oldDocuments()});

    startSpeech();
    qm::assistant::loadRecordMistakesSetting(s, state_);
    if (RTB_->isEnabled())
        RTB_->setFocus();

    // Quick Tips when the settings ask for them, unless a document was named or a back-up is
    // offered.
    if (services_.quickTipsAtStart && documentName.isEmpty() && foundBackups_.empty())
        showQuickTips(false);
    startWithDocument(documentName);

    state_.Ratio = screen ? screen->logicalDotsPerInchX() : 96;
    loaded_ = true;
}

} // namespace qm::app
