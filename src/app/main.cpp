#include "app/main_window.h"
#include "app/splash.h"
#include "platform/app_paths.h"
#include "platform/desktop_integration.h"
#include "platform/dialogs.h"
#include "platform/settings_backend.h"
#include "platform/settings_store.h"
#include "platform/termination_signals.h"
#include "speech/speech_subsystem.h"

#include <QApplication>
#include <QFile>
#include <QProcessEnvironment>
#include <QTimer>

#include <csignal>

using qm::app::AppServices;
using qm::app::MainWindow;
using qm::app::Splash;
using qm::platform::AppPaths;
using qm::platform::DesktopIntegration;
using qm::platform::QtDialogs;
using qm::platform::SettingsBackend;
using qm::platform::SettingsStore;

using qm::speech::SpeechOutput;

int main(int argc, char** argv)
{
    // Every argument is a file name, taken literally: Qt sees none of them, so a document
    // called "-reverse" is opened, not taken as one of Qt's own options.
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QFile::decodeName(argv[i]);
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillmate"));
    QApplication::setOrganizationName(QStringLiteral("Tallowby"));
    const QString documentName = MainWindow::documentNameOf(args);

    const AppPaths paths = AppPaths::resolve(QApplication::applicationDirPath());
    QtDialogs dialogs;
    dialogs.setIconFolder(paths.programFolder + QStringLiteral("/Gra"));
    SettingsBackend backend(paths.configFile);
    // A portable copy writes nothing outside its own folder.
    DesktopIntegration desktop(paths.portable ? QString() : DesktopIntegration::defaultDataHome());
    SettingsStore settings(backend, dialogs, &desktop);
    // The voice lives as long as the process.
    SpeechOutput speech = SpeechOutput::create();
    AppServices services{paths, settings, dialogs, desktop, QApplication::applicationFilePath(),
                         speech.engine.get(), speech.recordingSink.get()};

    Splash splash;
    splash.show();
    QApplication::processEvents(); // let the loading screen paint before the load step runs

    MainWindow window(services);
    dialogs.setParent(&window);
    // Logout, shutdown or `kill`: keep the work in the back-up, offered at the next start.
    qm::platform::TerminationSignals endSignals({SIGTERM, SIGHUP});
    QObject::connect(&endSignals, &qm::platform::TerminationSignals::received, &window, [&window] {
        window.endSession();
        // Leaves every event loop, a box's too.
        QApplication::exit(0);
    });
    window.FormLoad(documentName, [&splash](int v) { splash.setProgress(v); });
    splash.close();

    // For start-up timing: leave as soon as the window is up and the load step is done.
    if (QProcessEnvironment::systemEnvironment().contains(QStringLiteral("QUILLMATE_EXIT_AFTER_START")))
        QTimer::singleShot(0, &app, &QApplication::quit);
    return QApplication::exec();
}
