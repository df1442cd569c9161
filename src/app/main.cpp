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
#include <QProcessEnvironment>
#include <QTimer>

#include <csignal>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillmate"));
    QApplication::setOrganizationName(QStringLiteral("Tallowby"));

    // The whole command line after the program's name, as one text.
    QStringList args = QApplication::arguments();
    args.removeFirst();
    const QString commandLine = args.join(u' ');

    const AppPaths paths = AppPaths::resolve(QApplication::applicationDirPath());
    QtDialogs dialogs;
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
    window.FormLoad(commandLine, [&splash](int v) { splash.setProgress(v); });
    splash.close();

    // For start-up timing: leave as soon as the window is up and the load step is done.
    if (QProcessEnvironment::systemEnvironment().contains(QStringLiteral("QUILLMATE_EXIT_AFTER_START")))
        QTimer::singleShot(0, &app, &QApplication::quit);
    return QApplication::exec();
}
