/*
 * Turns the editor's print commands into print jobs. Each command builds a Job holding a character
 * range, a page range, a copy count and a target, and run sends it either to PrintPdfFile or, one
 * copy at a time, to a QPrinter paginated by PaginateForPrinter. The host callbacks say whether a
 * printer exists, report progress and may stop the job, supply the document's name and folder, and
 * give focus back to the document. Without a printer, the print commands fall back to offerPdf,
 * which explains the situation and then goes through saveAsPdf.
 */
#include "printing/print_commands.h"

#include "printing/page_model.h"
#include "printing/paginator.h"
#include "printing/print_rich_text.h"
#include "printing/printing_log.h"

#include "platform/dialogs.h"
#include "platform/rich_text/rich_text_control.h"
#include "platform/speaker.h"
#include "platform/spoken_prompts.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTextDocument>

#include <memory>
#include <utility>

using qm::platform::DialogAnswer;
using qm::platform::DialogButtons;
using qm::platform::DialogIcon;
using qm::platform::FileRequest;
using qm::platform::MessageRequest;
using qm::platform::PrintAnswer;
using qm::platform::PrintRequest;

namespace qm::printing {

PrintCommands::PrintCommands(platform::RichTextControl& rtb, PageState& page,
                             platform::SpokenPrompts& prompts, PrintHost host)
    : rtb_(rtb), page_(page), prompts_(prompts), host_(std::move(host))
{
}

bool PrintCommands::printerInstalled() const
{
    // A check supplied by the host wins; only without one is the system's list of printers asked.
    if (host_.printerInstalled)
        return host_.printerInstalled();
    return !QPrinterInfo::availablePrinters().isEmpty();
}

bool PrintCommands::documentEmpty() const
{
    return rtb_.textView().size() == 0;
}

bool PrintCommands::selectionIsPart() const
{
    const int length = static_cast<int>(rtb_.textView().size());
    // True only for a selection shorter than the text: with 10 characters, a selection of 10
    // (everything) or of 0 gives false, so the whole document is printed.
    return rtb_.SelLength() > 0 && rtb_.SelLength() < length;
}

void PrintCommands::fail(const QString& description)
{
    // The spoken form ends in "OK.", while the shown form puts the description on a line of its
    // own.
    prompts_.tell(QStringLiteral("Print. ") + description + QStringLiteral(" OK."),
                  QStringLiteral("Print\n") + description);
}

void PrintCommands::offerPdf()
{
    prompts_.tell(QStringLiteral("There is no printer set up on this computer. You can keep your "
                                 "work as a PDF file and print that elsewhere. OK."),
                  QStringLiteral("There is no printer set up on this computer.\n"
                                 "You can keep your work as a PDF file and print that elsewhere."),
                  QStringLiteral("Print"), DialogIcon::Information);
    // The save dialog follows the notice at once; if it is cancelled, nothing is printed.
    saveAsPdf();
}

void PrintCommands::print()
{
    if (!printerInstalled()) {
        offerPdf();
        return;
    }
    // A default Job is the whole document, all its pages, one copy, on the default printer.
    Job job;
    if (selectionIsPart()) {
        job.start = rtb_.SelStart();
        // The end is exclusive: SelStart 5 with SelLength 3 gives characters [5, 8).
        job.end = job.start + rtb_.SelLength();
    }
    run(job);
    if (host_.focusDocument)
        host_.focusDocument();
}

void PrintCommands::printWholeDocument()
{
    if (!printerInstalled()) {
        offerPdf();
        return;
    }
    run(Job{});
}

void PrintCommands::printSetup()
{
    prompts_.speaker().StopSpeech();
    if (documentEmpty()) {
        prompts_.tell(QStringLiteral("Nothing to print. OK."), QStringLiteral("Nothing to print"));
        if (host_.focusDocument)
            host_.focusDocument();
        return;
    }
    // The pages to choose from, as they will be printed.
    QBuffer sink;
    // The writer only measures into a memory buffer, so the count offered in the dialog comes from
    // the same page settings the print will use; it counts the whole document, not the selection.
    QPdfWriter measure(&sink);
    setDevicePage(measure, page_);
    const int pages = PaginateForPrinter(*rtb_.document(), page_, measure)->pageCount();

    // Checked after counting so that the dialog still opens and a PDF file can be chosen in it.
    if (!printerInstalled()) {
        prompts_.tell(QStringLiteral("There is no printer set up on this computer. You can still "
                                     "print into a PDF file. OK."),
                      QStringLiteral("There is no printer set up on this computer.\n"
                                     "You can still print into a PDF file."),
                      QStringLiteral("Print"), DialogIcon::Information);
    }
    PrintRequest request;
    request.firstPage = 1;
    // At least 1, so the dialog's page range is never empty.
    request.lastPage = std::max(1, pages);
    request.selectionChoice = selectionIsPart();
    const std::optional<PrintAnswer> answer = prompts_.dialogs().print(request);
    if (!answer)
        return; // cancelled: nothing more
    Job job;
    job.copies = std::max(1, answer->copies);
    job.pdfPath = answer->pdfPath;
    job.printerName = answer->printerName;
    if (answer->range == PrintAnswer::Range::Pages) {
        // Pages 0 to 0 become 1 to 1, and 5 to 3 become 5 to 5; a last page past the end is
        // clamped later by PrintRichText, but a first page past it is refused, e.g. from page 6 of
        // a 4-page document.
        job.first = std::max(1, answer->fromPage);
        job.last = std::max(job.first, answer->toPage);
        if (job.first > pages) {
            fail(QStringLiteral("The document has only %1 pages.").arg(pages));
            return;
        }
    } else if (answer->range == PrintAnswer::Range::Selection && selectionIsPart()) {
        // The selection choice counts only while part of the document is still selected; otherwise
        // the whole document is printed.
        job.start = rtb_.SelStart();
        job.end = job.start + rtb_.SelLength();
    }
    // A printer was chosen but none is set up, so a PDF is offered instead.
    if (job.pdfPath.isEmpty() && !printerInstalled()) {
        offerPdf();
        return;
    }
    run(job);
    if (host_.focusDocument)
        host_.focusDocument();
}

void PrintCommands::saveAsPdf()
{
    prompts_.speaker().StopSpeech();
    FileRequest request;
    request.title = QStringLiteral("Save as PDF");
    request.folder = host_.folder ? host_.folder() : QDir::homePath();
    const QString name = host_.documentName ? host_.documentName() : QString();
    // Offered under the document's name with its last suffix replaced ("a.b.txt" becomes
    // "a.b.pdf"), or as "Untitled.pdf" when there is no name.
    request.fileName =
        (name.isEmpty() ? QStringLiteral("Untitled") : QFileInfo(name).completeBaseName()) +
        QStringLiteral(".pdf");
    request.filters = {QStringLiteral("PDF (*.pdf)")};
    const auto chosen = prompts_.dialogs().saveFile(request);
    if (!chosen || chosen->path.isEmpty())
        return;
    QString path = chosen->path;
    // The suffix test ignores case: "report.PDF" stays as it is, while "report" and "report.txt"
    // gain ".pdf".
    if (QFileInfo(path).suffix().compare(QLatin1String("pdf"), Qt::CaseInsensitive) != 0)
        path += QStringLiteral(".pdf");
    if (QFileInfo::exists(path)) {
        const QString text = QFileInfo(path).fileName() +
                             QStringLiteral(" is there already.\nDo you want to replace it?");
        // The spoken question joins the lines with a space; No is the default, and any answer but
        // Yes leaves the file alone.
        if (prompts_.ask(QString(text).replace(QLatin1Char('\n'), QLatin1Char(' ')) +
                             QStringLiteral(" Yes. Or No."),
                         MessageRequest{text, QStringLiteral("Save as PDF"), DialogButtons::YesNo,
                                        DialogIcon::Question, DialogAnswer::No}) !=
            DialogAnswer::Yes)
            return;
    }
    // The result is not needed here, because run has already reported any failure.
    printToPdf(path);
    if (host_.focusDocument)
        host_.focusDocument();
}

bool PrintCommands::printToPdf(const QString& path, int start, int end, int first, int last)
{
    Job job;
    job.pdfPath = path;
    job.start = start;
    job.end = end;
    job.first = first;
    job.last = last;
    return run(job);
}

bool PrintCommands::run(const Job& job)
{
    const auto progress = [this](int done, int total) {
        // Without a host callback, the job always goes on.
        return host_.progress ? host_.progress(done, total) : true;
    };
    // A PDF path wins over the printer name, and the copy count is not used for it; a cancelled
    // PDF returns false without a message.
    if (!job.pdfPath.isEmpty()) {
        PdfFile file;
        file.path = job.pdfPath;
        file.title =
            host_.documentName ? QFileInfo(host_.documentName()).completeBaseName() : QString();
        file.start = job.start;
        file.end = job.end;
        file.first = job.first;
        file.last = job.last;
        const PrintOutcome out = PrintPdfFile(*rtb_.document(), page_, file, progress);
        if (!out.ok && !out.cancelled) {
            fail(out.message);
            return false;
        }
        return out.ok;
    }
    // Each copy is a job of its own.
    for (int copy = 0; copy < job.copies; ++copy) {
        // The document is paginated again for each copy; a cancelled or failed copy ends the loop,
        // so no later copy is sent.
        QPrinter printer(QPrinter::HighResolution);
        if (!job.printerName.isEmpty())
            printer.setPrinterName(job.printerName);
        // A page the printer will not take is only reported; the copy is still printed.
        if (!setDevicePage(printer, page_))
            prompts_.tell(QStringLiteral("Your printer cannot cope. OK."),
                          QStringLiteral("Your printer cannot cope."));
        const auto pages = PaginateForPrinter(*rtb_.document(), job.start, job.end, page_, printer);
        const PrintOutcome out = PrintRichText(*pages, printer, job.first, job.last, progress);
        if (out.cancelled)
            return false;
        if (!out.ok) {
            fail(out.message);
            return false;
        }
        qCDebug(lcPrinting) << "printed" << out.pagesPrinted << "pages, copy" << copy + 1;
    }
    return true;
}

} // namespace qm::printing
