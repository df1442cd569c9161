#pragma once

#include "printing/page_state.h"

#include <QString>

#include <functional>

namespace qm::platform {
class RichTextControl;
class SpokenPrompts;
} // namespace qm::platform

namespace qm::printing {

struct PrintHost {
    // Whether a printer is set up; empty: asks the system.
    std::function<bool()> printerInstalled;
    // After each page printed (done, of): the window shows how far it has got and keeps
    // painting. False stops the job.
    std::function<bool(int, int)> progress;
    // The document's file name, for the name a PDF is offered under.
    std::function<QString()> documentName;
    // The folder a PDF is first offered in.
    std::function<QString()> folder;
    std::function<void()> focusDocument;
};

// The print commands: PRINT on the toolbar, Alt+P, "Print setup" and "Save as PDF". All of
// them print through one pagination of the document at the printer's resolution.
class PrintCommands {
public:
    PrintCommands(platform::RichTextControl& rtb, PageState& page, platform::SpokenPrompts& prompts,
                  PrintHost host);

    // The toolbar's PRINT: one copy on the default printer, no dialog; only the selection when
    // part of the document is selected.
    void print();
    // Alt+P: the whole document on the default printer, whatever is selected.
    void printWholeDocument();
    // "Print setup": the print dialog with pages, copies, a printer or a PDF file.
    void printSetup();
    // "Save as PDF": the same pages into a PDF file the writer names.
    void saveAsPdf();

    // Prints characters [start, end) of the document (end -1: to the end), pages first to last
    // of them (last 0: to the end), into a PDF file. False (with a message shown) when it failed.
    bool printToPdf(const QString& path, int start = 0, int end = -1, int first = 1, int last = 0);

private:
    struct Job {
        int start = 0, end = -1; // characters
        int first = 1, last = 0; // pages of them
        int copies = 1;
        QString pdfPath;
        QString printerName;
    };
    bool run(const Job& job);
    bool printerInstalled() const;
    // No printer: says so and offers a PDF instead.
    void offerPdf();
    bool documentEmpty() const;
    bool selectionIsPart() const;
    void fail(const QString& description);

    platform::RichTextControl& rtb_;
    PageState& page_;
    platform::SpokenPrompts& prompts_;
    PrintHost host_;
};

} // namespace qm::printing
