// qm-convert IN OUT: converts a document between rich text and plain text by the files'
// endings (.rtf, .txt), through the program's own reader and writer. With OUT ending in .pdf it
// prints the document (.qmr on its own page, .rtf or .txt on A4) into a PDF, page for page as
// the program prints it.

#include "documents/page_trailer.h"
#include "platform/read_whole_file.h"
#include "platform/rich_text/document_convert.h"
#include "platform/rich_text/document_reader.h"
#include "printing/page_model.h"
#include "printing/paginator.h"
#include "printing/print_rich_text.h"

#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QPdfWriter>
#include <QTextDocument>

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
// The page a document is printed on: a "qmr" file's own, else A4 with the first run's margins.
// Only a "qmr" file has the page at its end, as when the program opens it: the last bytes of
// any other file are its text.
qm::printing::PageState pageOf(const QByteArray& file, bool isQmr)
{
    qm::printing::PageState page;
    page.mW = page.mH = 1440.0 / 25.4;
    page.pageSize = QStringLiteral("A4");
    page.pageW = 11906;
    page.pageH = 16838;
    page.margeL = page.margeR = 567;
    page.margeT = page.margeB = 1701;
    if (const auto trailer = isQmr ? qm::documents::readTrailer(file) : std::nullopt) {
        qm::printing::copyPageMeasures(*trailer, page);
        page.pageSize = qm::printing::pageSizeName(trailer->code);
        page.kCustW = page.pageW;
        page.kCustH = page.pageH;
    }
    return page;
}

ConvertResult printToPdf(const QString& in, const QString& out)
{
    QString error;
    QByteArray bytes;
    if (!qm::platform::readWholeFile(in, bytes, &error))
        return {false, error};
    const bool isQmr =
        QFileInfo(in).suffix().compare(QLatin1String("qmr"), Qt::CaseInsensitive) == 0;
    const qm::printing::PageState page = pageOf(bytes, isQmr);
    qm::platform::DocumentLook look{QFont(QStringLiteral("Arial"), 12), 0};
    auto read = qm::platform::readDetachedDocument(
        isQmr ? qm::documents::contentWithoutTrailer(bytes) : bytes, look);
    if (!read.document)
        return {false, QStringLiteral("%1 could not be read.").arg(in)};
    QPdfWriter writer(out);
    writer.setCreator(QStringLiteral("Quillmate"));
    writer.setTitle(QFileInfo(in).completeBaseName());
    if (!qm::printing::setDevicePage(writer, page))
        return {false, QStringLiteral("The page of %1 cannot be printed.").arg(in)};
    const auto pages = qm::printing::PaginateForPrinter(*read.document, page, writer);
    const auto printed = qm::printing::PrintRichText(*pages, writer);
    if (!printed.ok)
        return {false, printed.message};
    return {true, read.read.warning};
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
        std::fprintf(stderr,
                     "usage: qm-convert IN OUT\n"
                     "Converts a document between .rtf (rich text) and .txt (plain text),\n"
                     "or prints it (.qmr, .rtf or .txt) into a PDF when OUT ends in .pdf.\n");
        return 2;
    }
    const bool pdf = args[2].endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive);
    const ConvertResult r = pdf ? printToPdf(args[1], args[2]) : convertDocument(args[1], args[2]);
    if (!r.message.isEmpty())
        std::fprintf(stderr, "qm-convert: %s\n", qPrintable(r.message));
    return r.ok ? 0 : 1;
}
