#include "intro/intro_window.h"
#include "platform/app_paths.h"
#include "platform/dialogs.h"
#include "platform/svg_icon.h"

#include <QApplication>
#include <QProcess>

using qm::intro::IntroWindow;
using qm::platform::AppPaths;
using qm::platform::QtDialogs;

int main(int argc, char** argv)
{
    // No command line is read: Qt's own options are not taken either.
    (void)argc;
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillmate"));
    QApplication::setOrganizationName(QStringLiteral("Tallowby"));

    // The folders exactly as the main program finds them from its own place.
    const QString programDir = QApplication::applicationDirPath();
    const AppPaths paths = AppPaths::resolve(programDir);
    // The window carries the program's icon, and the desktop can match it to the installed entry.
    QApplication::setWindowIcon(
        qm::platform::svgIcon(paths.programFolder + QStringLiteral("/Gra/quillmate.svg")));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.tallowby.QuillmateIntro"));
    QtDialogs dialogs;
    dialogs.setIconFolder(paths.programFolder + QStringLiteral("/Gra"));
    // Quillmate runs on its own, with no shell between and nothing waiting for it.
    IntroWindow window(
        qm::intro::introParts(paths, programDir, dialogs, [](const QString& program) {
            return QProcess::startDetached(program, {});
        }));
    dialogs.setParent(&window);
    window.show();
    window.activateWindow();
    return QApplication::exec();
}
