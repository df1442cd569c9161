// Print setup, Save as PDF and the preview: the pages printed into a PDF are the preview's.
#include "printing/print_commands.h"
#include "printing/print_preview.h"
#include "printing_rig.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTextDocumentFragment>

using qm::platform::FileAnswer;
using qm::platform::PrintAnswer;
using qm::printing::PrintCommands;
using qm::printing::PrintPreview;
using namespace qmtest;

namespace {

// The callbacks report whether a printer exists and give the document's name and folder, which is
// the temporary output folder. A focus callback counts calls. The preview's callback records each
// open and close.
struct CommandsRig : PrintingRig {
    QTemporaryDir out;
    bool printer = false;
    int focused = 0;
    std::vector<bool> previewOpened;
    PrintCommands commands{*rtb,
                           page,
                           prompts,
                           {[this] { return printer; },
                            {},
                            [] { return QStringLiteral("story.qmr"); },
                            [this] { return out.path(); },
                            [this] { ++focused; }}};
    PrintPreview preview{*rtb,
                         page,
                         prompts,
                         {[this](bool open) { previewOpened.push_back(open); }, [] {}},
                         &window};

    explicit CommandsRig(int paragraphs = 120)
    {
        // The rig's document is filled with a known document of the given paragraph count. Its
        // word count below shows each paragraph holds 16 words.
        auto doc = knownDocument(paragraphs);
        QTextCursor(rtb->document()).insertFragment(QTextDocumentFragment(doc.get()));
    }
    QString pdf(const char* name = "out.pdf") const { return out.filePath(QLatin1String(name)); }
    // An answer with only a PDF path set, so the print dialog writes to that file.
    PrintAnswer toPdf(const char* name = "out.pdf") const
    {
        PrintAnswer a;
        a.pdfPath = pdf(name);
        return a;
    }
};

} // namespace

TEST(PrintSetup, PdfPagesAreThePreviewsPages)
{
    struct Case {
        const char* name;
        qm::printing::PageState page;
    } cases[] = {{"A4", a4()},
                 {"A5 landscape", pageOf("A5", 11906, 8391)},
                 {"Custom 100 x 150", pageOf("Custom", 5669, 8504, 300, 300, 300, 300)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CommandsRig r;
        r.page = c.page;
        // The queued answer is taken by the print dialog that printSetup shows.
        r.dialogs().queuePrint(r.toPdf());
        r.commands.printSetup();
        ASSERT_TRUE(QFileInfo::exists(r.pdf()));
        ASSERT_TRUE(r.preview.open());
        ASSERT_GE(r.preview.pageCount(), 2);
        EXPECT_EQ(pdfPages(r.pdf()), r.preview.pageCount());
        const QSizeF pts = pdfPageSize(r.pdf());
        // Twips divided by 20 give points: A5 landscape is 11906 / 20 = 595.3 by 8391 / 20 =
        // 419.55.
        EXPECT_NEAR(pts.width(), c.page.pageW / 20.0, 1.5);
        EXPECT_NEAR(pts.height(), c.page.pageH / 20.0, 1.5);
        for (int n = 1; n <= r.preview.pageCount(); ++n)
            EXPECT_EQ(pdfFirstWords(r.pdf(), n, 3), firstWords(r.preview.pageText(n), 3)) << n;
        // The dialog offered the pages there are.
        const auto& shown = r.dialogs().shown();
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.back().print.lastPage, r.preview.pageCount());
    }
}

TEST(PrintSetup, PageRangesPrintThosePagesOfTheFullLayout)
{
    CommandsRig r(160);
    ASSERT_TRUE(r.preview.open());
    const int n = r.preview.pageCount();
    ASSERT_GE(n, 3);
    struct Case {
        int from, to;
        int pages;
    } cases[] = {{2, 3, 2}, {n, n + 5, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        PrintAnswer a = r.toPdf();
        a.range = PrintAnswer::Range::Pages;
        a.fromPage = c.from;
        a.toPage = c.to;
        r.dialogs().queuePrint(a);
        r.commands.printSetup();
        ASSERT_EQ(pdfPages(r.pdf()), c.pages);
        EXPECT_EQ(pdfFirstWords(r.pdf(), 1, 3), firstWords(r.preview.pageText(c.from), 3));
    }
}

TEST(PrintSetup, CancelEndsQuietlyAndAnEmptyDocumentIsRefused)
{
    CommandsRig r;
    r.printer = true;
    r.commands.printSetup(); // no answer queued: cancelled
    EXPECT_TRUE(r.dialogs().messageTexts().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(r.pdf()));

    // Emptying the document and clearing the record of shown dialogs means only the refusal's
    // message is counted below.
    r.rtb->setText(QString());
    r.dialogs().clearShown();
    r.commands.printSetup();
    EXPECT_EQ(r.dialogs().messageTexts(), QStringList{QStringLiteral("Nothing to print")});
    EXPECT_EQ(r.dialogs().shown().size(), 1u); // no print dialog
}

TEST(PrintSetup, NoPrinterSaysSoAndStillOffersPdf)
{
    CommandsRig r;
    // The name given has no extension, so the saved file is checked as kept.pdf.
    r.dialogs().queueFile(FileAnswer{r.pdf("kept"), 0, {}});
    r.commands.print(); // the toolbar's PRINT
    ASSERT_EQ(r.dialogs().messageTexts().size(), 1);
    EXPECT_TRUE(r.dialogs().messageTexts().front().contains(QStringLiteral("no printer")));
    EXPECT_GE(pdfPages(r.pdf("kept.pdf")), 2); // the ending is added
    // The file is offered under the document's name in the document's folder.
    const auto& file = r.dialogs().shown().back().file;
    EXPECT_EQ(file.fileName, QStringLiteral("story.pdf"));
    EXPECT_EQ(file.folder, r.out.path());
}

TEST(SaveAsPdf, AnExistingFileIsReplacedOnlyWhenTheWriterSaysYes)
{
    CommandsRig r;
    ASSERT_TRUE(writeFile(r.pdf(), "old"));
    r.dialogs().queueFile(FileAnswer{r.pdf(), 0, {}});
    // Answering No to replacing the file leaves the old contents in place; answering Yes below
    // writes the PDF over them.
    r.dialogs().queueAnswer(qm::platform::DialogAnswer::No);
    r.commands.saveAsPdf();
    EXPECT_EQ(readFile(r.pdf()), QByteArray("old"));
    r.dialogs().queueFile(FileAnswer{r.pdf(), 0, {}});
    r.dialogs().queueAnswer(qm::platform::DialogAnswer::Yes);
    r.commands.saveAsPdf();
    EXPECT_GE(pdfPages(r.pdf()), 2);
}

TEST(PrintPreview, PagesTurnRoundWithPageUpAndDownAndTheListFollows)
{
    CommandsRig r;
    r.window.show();
    ASSERT_TRUE(r.preview.open());
    const int n = r.preview.pageCount();
    ASSERT_GE(n, 2);
    EXPECT_EQ(r.preview.currentPage(), 1);
    EXPECT_EQ(r.preview.pageList()->count(), n);
    EXPECT_EQ(r.preview.pageList()->item(0)->text(), QStringLiteral("Page 1"));
    // Paging up from page 1 wraps to the last page, and paging down from the last wraps back to
    // page 1.
    QTest::keyClick(r.preview.picture(), Qt::Key_PageUp);
    EXPECT_EQ(r.preview.currentPage(), n);
    QTest::keyClick(r.preview.picture(), Qt::Key_PageDown);
    EXPECT_EQ(r.preview.currentPage(), 1);
    QTest::keyClick(r.preview.picture(), Qt::Key_PageDown);
    EXPECT_EQ(r.preview.currentPage(), 2);
    EXPECT_EQ(r.preview.pageList()->currentRow(), 1);
    // Typing changes nothing.
    const QString before = r.rtb->Text();
    // Keys typed into the preview must not reach the document or change the page shown.
    QTest::keyClicks(r.preview.picture(), QStringLiteral("abc"));
    EXPECT_EQ(r.rtb->Text(), before);
    EXPECT_EQ(r.preview.currentPage(), 2);
    r.preview.pageList()->setCurrentRow(0);
    EXPECT_EQ(r.preview.currentPage(), 1);
    // The page is drawn: its words show dark on the white paper.
    const QImage shown = r.preview.picture()->pixmap().toImage();
    ASSERT_FALSE(shown.isNull());
    int dark = 0;
    // Samples every second pixel in each direction and needs more than 100 dark samples.
    for (int y = 0; y < shown.height(); y += 2)
        for (int x = 0; x < shown.width(); x += 2)
            dark += qGray(shown.pixel(x, y)) < 128;
    EXPECT_GT(dark, 100);
}

TEST(PrintPreview, BackUpPausesWhileOpenAndCloseLeavesNoPages)
{
    CommandsRig r;
    ASSERT_TRUE(r.preview.open());
    EXPECT_EQ(r.previewOpened, std::vector<bool>{true});
    r.preview.closeButton()->click();
    // The callback gets true when the preview opens and false when it closes.
    EXPECT_EQ(r.previewOpened, (std::vector<bool>{true, false}));
    EXPECT_FALSE(r.preview.isOpen());
    EXPECT_EQ(r.preview.pageList()->count(), 0);
    EXPECT_FALSE(r.preview.isVisible());
}

TEST(PrintPreview, EmptyDocumentHasNothingToPreview)
{
    CommandsRig r;
    r.rtb->setText(QString());
    EXPECT_FALSE(r.preview.open());
    EXPECT_EQ(r.dialogs().messageTexts(), QStringList{QStringLiteral("Nothing to preview")});
    EXPECT_TRUE(r.previewOpened.empty());
}

TEST(PrintPreview, PageThatFitsIsShownAtScaleOne)
{
    // The three checks fit a scale of (first − 500) / second, capped at 1. For example, 17338 −
    // 500 = 16838 gives exactly 1, and 10000 gives 9500 / 16838.
    EXPECT_EQ(PrintPreview::scaleFor(20000, 16838), 1.0);
    EXPECT_EQ(PrintPreview::scaleFor(17338, 16838), 1.0);
    EXPECT_DOUBLE_EQ(PrintPreview::scaleFor(10000, 16838), 9500.0 / 16838);
    CommandsRig r;
    ASSERT_TRUE(r.preview.open());
    EXPECT_GT(r.preview.scale(), 0);
    EXPECT_LE(r.preview.scale(), 1);
    EXPECT_EQ(r.preview.wordCount()->text(),
              QStringLiteral("This text has %1 words.").arg(120 * 16));
}
