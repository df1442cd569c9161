#include "app/app_log.h"
#include "app/main_window.h"
#include "app/resolution_offer.h"
#include "app/screen_metrics.h"
#include "app/splash.h"
#include "platform/app_paths.h"
#include "platform/desktop_integration.h"
#include "platform/dialogs.h"
#include "platform/running_copy.h"
#include "platform/settings_backend.h"
#include "platform/settings_store.h"
#include "platform/svg_icon.h"
#include "platform/termination_signals.h"
#include "speech/speech_subsystem.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QScreen>
#include <QProcessEnvironment>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

using qm::app::AppServices;
using qm::app::MainWindow;
using qm::app::Splash;
using qm::platform::AppPaths;
using qm::platform::DesktopIntegration;
using qm::platform::QtDialogs;
using qm::platform::RunningCopy;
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
    // Every window carries the program's icon, and the desktop can match them to the installed
    // entry.
    QApplication::setWindowIcon(
        qm::platform::svgIcon(paths.programFolder + QStringLiteral("/Gra/quillmate.svg")));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.tallowby.Quillmate"));

    // One running copy per writer: a second start hands its document over and ends at once.
    RunningCopy running(RunningCopy::socketPathFor(QString(), paths.userFolder));
    {
        RunningCopy::Request request = RunningCopy::Request::Show;
        QString name;
        if (!start.unreadable.isEmpty()) {
            request = RunningCopy::Request::Unreadable;
            name = start.unreadable;
        } else if (!start.name.isEmpty()) {
            request = RunningCopy::Request::Open;
            name = QFileInfo(start.name).absoluteFilePath(); // the running copy has its own folder
        }
        switch (running.handOver(request, name)) {
            case RunningCopy::HandOver::Handed: return 0;
            case RunningCopy::HandOver::NoneRunning: {
                QString why;
                if (!running.listen(&why))
                    qCWarning(qm::app::lcApp) << "a later start will open a second copy:" << why;
                break;
            }
            case RunningCopy::HandOver::StartAlone: break;
        }
    }
    // Requests that come before the window is made wait for it.
    std::vector<std::pair<RunningCopy::Request, QString>> early;
    const auto earlyConnection = QObject::connect(
        &running, &RunningCopy::requested,
        [&early](RunningCopy::Request r, const QString& n) { early.emplace_back(r, n); });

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

    // A small screen: the offer of a larger one, before the loading screen.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const qm::app::ScreenMetrics m =
            qm::app::measureScreen(screen->size().width(), screen->size().height(),
                                   screen->logicalDotsPerInchX(), screen->logicalDotsPerInchY());
        qm::app::OfferResolution(settings, dialogs, m.OldX, m.OldY);
    }

    Splash splash;
    splash.show();
    QApplication::processEvents(); // let the loading screen paint before the load step runs

    MainWindow window(services);
    dialogs.setParent(&window);
    const auto take = [&window](RunningCopy::Request r, const QString& name) {
        window.takeHandedDocument(r == RunningCopy::Request::Show ? QString() : name,
                                  r == RunningCopy::Request::Unreadable);
    };
    QObject::disconnect(earlyConnection);
    QObject::connect(&running, &RunningCopy::requested, &window, take);
    for (const auto& [request, name] : early)
        take(request, name);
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
