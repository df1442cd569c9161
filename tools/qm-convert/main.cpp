// qm-convert IN OUT: converts a document between rich text and plain text by the files'
// endings (.rtf, .txt), through the program's own reader and writer.

#include "platform/rich_text/document_convert.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>

using qm::platform::convertDocument;
using qm::platform::ConvertResult;

namespace {
// The tool speaks for itself; Qt's chatter about the platform (runtime folders, fonts, a
// damaged picture inside a document) is not the user's concern.
void quietQt(QtMsgType type, const QMessageLogContext&, const QString& msg)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", qPrintable(msg));
}
} // namespace

int main(int argc, char** argv)
{
    qInstallMessageHandler(quietQt);
    // Fonts and pictures need a GUI application, never a display.
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: qm-convert IN OUT\n"
                             "Converts a document between .rtf (rich text) and .txt (plain text).\n");
        return 2;
    }
    const ConvertResult r = convertDocument(args[1], args[2]);
    if (!r.message.isEmpty())
        std::fprintf(stderr, "qm-convert: %s\n", qPrintable(r.message));
    return r.ok ? 0 : 1;
}
