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
#include <cstdio>
#include <cstdlib>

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
    // Every argument is a file name, taken literally as its bytes: Qt sees none of them, so a
    // document called "-reverse" is opened, not taken as one of Qt's own options.
    QList<QByteArray> args;
    for (int i = 1; i < argc; ++i)
        args << QByteArray(argv[i]);
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillmate"));
    QApplication::setOrganizationName(QStringLiteral("Tallowby"));
    const MainWindow::StartName start = MainWindow::documentNameOf(args);

    const AppPaths paths = AppPaths::resolve(QApplication::applicationDirPath());
    QtDialogs dialogs;
    dialogs.setIconFolder(paths.programFolder + QStringLiteral("/Gra"));
    SettingsBackend backend(paths.configFile);
    // A portable copy writes nothing outside its own folder.
    DesktopIntegration desktop(paths.portable ? QString() : DesktopIntegration::defaultDataHome());
    SettingsStore settings(backend, dialogs, &desktop);
    // The voice lives as long as the process.
    SpeechOutput speech = SpeechOutput::create();
    AppServices services{paths,
                         settings,
                         dialogs,
                         desktop,
                         QApplication::applicationFilePath(),
                         speech.engine.get(),
                         speech.recordingSink.get()};

    Splash splash;
    splash.show();
    QApplication::processEvents(); // let the loading screen paint before the load step runs

    MainWindow window(services);
    dialogs.setParent(&window);
    // Logout, shutdown or `kill`: keep the work in the back-up, offered at the next start.
    qm::platform::TerminationSignals endSignals({SIGTERM, SIGHUP});
    QObject::connect(&endSignals, &qm::platform::TerminationSignals::received, &window, [&window] {
        window.endSession();
        // A box may be up with the code that asked it waiting beneath: none of that may run on
        // (a question closed unanswered would be read as an answer), and leaving the event
        // loops would leave the program running with no window. The work is kept; end here.
        std::fflush(nullptr);
        std::_Exit(0);
    });
    window.FormLoad(start.name, [&splash](int v) { splash.setProgress(v); });
    splash.close();
    if (!start.unreadable.isEmpty())
        window.refuseUnreadableName(start.unreadable);

    // For start-up timing: leave as soon as the window is up and the load step is done.
    if (QProcessEnvironment::systemEnvironment().contains(
            QStringLiteral("QUILLMATE_EXIT_AFTER_START")))
        QTimer::singleShot(0, &app, &QApplication::quit);
    return QApplication::exec();
}
