// qm-convert IN OUT: converts a document between rich text and plain text by the files'
// endings (.rtf, .txt), through the program's own reader and writer. With OUT ending in .pdf it
// prints the document (.qmr on its own page, .rtf or .txt on A4) into a PDF, page for page as
// the program prints it. Every file is written through the program's safe writer; every failure
// names its file and ends with a status other than 0.

#include "documents/page_trailer.h"
#include "platform/read_whole_file.h"
#include "platform/rich_text/document_convert.h"
#include "platform/rich_text/document_reader.h"
#include "printing/page_model.h"
#include "printing/paginator.h"
#include "printing/print_rich_text.h"

#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QTextDocument>

#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>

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
    const qm::documents::TrailerPage a4 = qm::documents::kA4Page;
    qm::printing::PageState page;
    page.mW = page.mH = 1440.0 / 25.4;
    page.pageSize = QStringLiteral("A4");
    qm::printing::copyPageMeasures(a4, page);
    if (const auto trailer = isQmr ? qm::documents::readTrailer(file) : std::nullopt) {
        qm::printing::copyPageMeasures(*trailer, page);
        page.pageSize = qm::printing::pageSizeName(trailer->code);
        page.kCustW = page.pageW;
        page.kCustH = page.pageH;
    }
    return page;
}

QString endingOf(const QString& path)
{
    return QFileInfo(path).suffix().toLower();
}

// The same file under two names (the same name, a link, a second hard link).
bool sameFile(const QString& a, const QString& b)
{
    struct stat sa = {}, sb = {};
    if (::stat(QFile::encodeName(a).constData(), &sa) != 0 ||
        ::stat(QFile::encodeName(b).constData(), &sb) != 0)
        return false;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

ConvertResult printToPdf(const QString& in, const QString& out)
{
    const QString ending = endingOf(in);
    if (ending != u"qmr" && ending != u"rtf" && ending != u"txt")
        return {false, QStringLiteral("%1 is not a document: only .qmr, .rtf and .txt files are "
                                      "printed into a PDF.")
                           .arg(in)};
    QString error;
    QByteArray bytes;
    if (!qm::platform::readWholeFile(in, bytes, &error))
        return {false, QStringLiteral("Cannot read %1: %2").arg(in, error)};
    const bool isQmr = ending == u"qmr";
    const QByteArray content = isQmr ? qm::documents::contentWithoutTrailer(bytes) : bytes;
    // Text and rich text hold no zero bytes; a PDF, a picture or a program does.
    if (content.contains('\0'))
        return {false, QStringLiteral("%1 is not a document: it holds bytes that no text or rich "
                                      "text holds.")
                           .arg(in)};
    const qm::printing::PageState page = pageOf(bytes, isQmr);
    qm::platform::DocumentLook look{QFont(QStringLiteral("Arial"), 12), 0};
    auto read = qm::platform::readDetachedDocument(content, look);
    if (!read.document)
        return {false, QStringLiteral("%1 could not be read.").arg(in)};
    qm::printing::PdfFile file;
    file.path = out;
    file.title = QFileInfo(in).completeBaseName();
    const auto printed = qm::printing::PrintPdfFile(*read.document, page, file);
    if (!printed.ok)
        return {false, printed.message};
    return {true, read.read.warning.isEmpty() ? QString()
                                              : in + QStringLiteral(": ") + read.read.warning};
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
    const QString& in = args[1];
    const QString& out = args[2];
    ConvertResult r;
    if (sameFile(in, out)) {
        r.message =
            QStringLiteral("%1 and %2 are the same file; nothing was written.").arg(in, out);
    } else {
        const bool pdf = endingOf(out) == u"pdf";
        r = pdf ? printToPdf(in, out) : convertDocument(in, out);
    }
    if (!r.message.isEmpty())
        std::fprintf(stderr, "qm-convert: %s\n", qPrintable(r.message));
    return r.ok ? 0 : 1;
}
