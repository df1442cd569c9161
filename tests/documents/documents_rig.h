#pragma once

// The documents subsystem without the main window: the document and page records, a document
// control in a window of its own, the real settings file in a private home, scripted dialogs and
// a voice that says nothing.
#include "documents/document_manager.h"
#include "documents/document_state.h"
#include "documents/documents_settings.h"
#include "platform/app_paths.h"
#include "platform/dialogs.h"
#include "platform/rich_text/rich_text_control.h"
#include "platform/settings_backend.h"
#include "platform/settings_store.h"
#include "platform/speaker.h"
#include "platform/spoken_prompts.h"
#include "printing/page_state.h"
#include "printing/printing_settings.h"
#include "test_support.h"

#include <QFont>
#include <QTextDocument>
#include <QTimer>
#include <QWidget>

#include <memory>

namespace qmtest {

// The two records the manager is handed, kept together as the window keeps them.
struct DocumentSlices : qm::documents::DocumentState, qm::printing::PageState {};

class SilentSpeaker : public qm::platform::Speaker {
public:
    void Speak(const QString&) override {}
    void StopSpeech() override {}
};

struct DocumentsRig {
    TempHome home;
    qm::platform::AppPaths paths = privatePaths(home);
    qm::platform::ScriptedDialogs dialogs;
    qm::platform::SettingsBackend backend{paths.configFile};
    qm::platform::SettingsStore settings{backend, dialogs, nullptr};
    SilentSpeaker speaker;
    bool fullH = false, hhide = false;
    qm::platform::SpokenPrompts prompts{dialogs, speaker, fullH, hhide};
    DocumentSlices state;
    int savedBadges = 0; // how often a save asked for the "saved" badge
    QWidget window;
    qm::platform::RichTextControl* rtb = new qm::platform::RichTextControl(&window);
    QTimer timer1;
    std::unique_ptr<qm::documents::DocumentManager> manager;

    DocumentsRig()
    {
        paths.ensureUserFolders();
        // The page, the back-up interval and the default folder as a first run writes them.
        namespace pg = qm::printing::settings;
        namespace doc = qm::documents::settings;
        const std::pair<QLatin1StringView, const char*> firstRun[] = {
            {pg::margeB, "1701"}, {pg::margeL, "567"},  {pg::margeR, "567"},
            {pg::margeT, "1701"}, {pg::pageH, "16838"}, {pg::pageW, "11906"},
            {pg::pageSize, "A4"}, {pg::Orient, "1"},    {doc::AutoSave, "5"},
        };
        for (const auto& [name, value] : firstRun)
            settings.WriteSetting(name, QString::fromLatin1(value));
        settings.WriteSetting(doc::DfltDir, documents());

        // Twips per millimetre, whatever the screen.
        state.mW = state.mH = 1440.0 / 25.4;
        window.resize(800, 600);
        rtb->setGeometry(0, 0, 800, 600);
        // The first run's font.
        rtb->document()->setDefaultFont(QFont(QStringLiteral("Arial"), 12));

        qm::documents::DocumentHost host;
        host.setCaption = [this](const QString& caption) { window.setWindowTitle(caption); };
        // The text is as wide as the page between its margins.
        host.pageChanged = [this] {
            rtb->setWrapWidthTwips(state.pageW - state.margeL - state.margeR);
        };
        host.showSavedBadge = [this] { ++savedBadges; };
        // The folders as the program hands them over: back-ups that cannot go beside their
        // documents go to the recovery folder, and the program's own files are out of reach.
        qm::documents::DocumentPlaces places{
            documents(), paths.ownDataFolders(),
            qm::documents::LiveBackups(paths.backupList(), paths.recovery())};
        manager = std::make_unique<qm::documents::DocumentManager>(
            state, state, *rtb, settings, prompts, untitled(), host, timer1, std::move(places));
        // Every edit of the text or its formatting changes the document.
        QObject::connect(rtb, &qm::platform::RichTextControl::contentsChange, &window,
                         [this](int, int removed, int added) {
                             if (removed || added)
                                 state.Change = true;
                         });

        // As the program starts with nothing named and no back-up found: an empty Untitled.qmr
        // on the default page, backed up at the interval in the settings.
        manager->newDocument();
        manager->backup().loadInterval();
    }

    QString documents() const { return paths.documents(); }
    QString untitled() const { return documents() + QStringLiteral("/Untitled.qmr"); }
    QString setting(const QString& name) const
    {
        return settings.ReadSetting(name).value_or(QStringLiteral("<missing>"));
    }

    qm::documents::DocumentFiles& files() { return manager->files(); }
    qm::documents::DocumentCommands& commands() { return manager->commands(); }
    qm::documents::AutoBackup& backup() { return manager->backup(); }

private:
    static qm::platform::AppPaths privatePaths(const TempHome& home)
    {
        // The program folder is the build's; the user folder is private.
        qm::platform::AppPaths p = qm::platform::AppPaths::resolve(QStringLiteral(QM_BIN_DIR));
        p.userFolder = home.path() + QStringLiteral("/user");
        return p;
    }
};

} // namespace qmtest
