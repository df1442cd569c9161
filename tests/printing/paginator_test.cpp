// Cutting a document into pages at the printer's resolution, and printing the pages to PDF.
#include "printing/paginator.h"
#include "printing/print_rich_text.h"
#include "printing_fixtures.h"
#include "platform/rich_text/rich_text_format.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextImageFormat>

using qm::printing::CharSpan;
using qm::printing::PageState;
using qm::printing::PaginateForPrinter;
using qm::printing::Pagination;
using qm::printing::PrintRichText;
using qm::printing::setDevicePage;
using namespace qmtest;

namespace {

// The temporary folder is declared first so it exists before the path inside it is made and the
// PDF writer opens that path.
struct PdfRig {
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("out.pdf"));
    QPdfWriter writer{path};

    // The printed first page as poppler draws it, at `dpi`.
    QImage firstPage(int dpi) const
    {
        const QString png = dir.filePath(QStringLiteral("page"));
        // pdftoppm names each image from the given prefix and the page number, so page one is read
        // back from "page-1.png".
        run(QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"), path, png});
        return QImage(png + QStringLiteral("-1.png"));
    }
};

// Every page starts after the one before it, the table ends at the end of the text.
void expectSoundTable(const Pagination& p, const QTextDocument& doc)
{
    ASSERT_GE(p.pageCount(), 1);
    // Each entry is the character position where a page ends. Strictly rising entries mean no page
    // is empty.
    const auto& ends = p.table().ends;
    for (std::size_t i = 1; i < ends.size(); ++i)
        EXPECT_GT(ends[i], ends[i - 1]) << "page " << i + 1 << " holds nothing";
    // characterCount() includes the document's final paragraph separator, so the last page must
    // end one short of it.
    EXPECT_EQ(ends.back(), doc.characterCount() - 1);
}

} // namespace

TEST(Paginator, OnePageDocumentHasOneEntryEqualToItsLength)
{
    auto doc = knownDocument(3);
    PdfRig pdf;
    auto p = PaginateForPrinter(*doc, a4(), pdf.writer);
    ASSERT_EQ(p->pageCount(), 1);
    EXPECT_EQ(p->table().ends.front(), doc->characterCount() - 1);
}

TEST(Paginator, PageRangesOfFivePagesRunFromThePageBeforesEntry)
{
    PdfRig pdf;
    auto doc = knownDocument(20);
    // A page of a few lines: the document runs to more than five pages; cut it to five.
    PageState page = pageOf("Custom", 4000, 2400, 200, 200, 200, 200);
    auto p = PaginateForPrinter(*doc, page, pdf.writer);
    ASSERT_GE(p->pageCount(), 5);
    // Paginates only the text up to the end of page five, so the new layout has exactly five
    // pages.
    auto five = PaginateForPrinter(*doc, 0, p->table().pageEnd(5), page, pdf.writer);
    ASSERT_EQ(five->pageCount(), 5);
    const auto& e = five->table().ends;
    // Pages 2 to 3 run from the end of page 1 (e[0]) to the end of page 3 (e[2]). Asking for pages
    // 4 to 9 stops at the last page's end, e[4].
    const CharSpan two = qm::printing::pageSpan(five->table(), 2, 3);
    EXPECT_EQ(two.start, e[0]);
    EXPECT_EQ(two.end, e[2]);
    const CharSpan four = qm::printing::pageSpan(five->table(), 4, 9);
    EXPECT_EQ(four.start, e[2]);
    EXPECT_EQ(four.end, e[4]);
}

// Pages no one should set, and documents that are hard to cut: each gives a sound table.
TEST(Paginator, BadPagesAndHardDocumentsStillGiveSoundPages)
{
    auto big = std::make_unique<QTextDocument>();
    {
        // A 4000 × 6000 picture sits between two runs of text, so no page can hold it at its
        // stated size.
        QImage img(4000, 6000, QImage::Format_RGB32);
        img.fill(Qt::darkGreen);
        big->addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("qmpict:big")), img);
        QTextCursor c(big.get());
        c.insertText(QStringLiteral("Before the picture "));
        QTextImageFormat f;
        f.setName(QStringLiteral("qmpict:big"));
        f.setWidth(4000);
        f.setHeight(6000);
        c.insertImage(f);
        c.insertText(QStringLiteral(" after it"));
    }
    auto empty = std::make_unique<QTextDocument>();
    auto text = knownDocument(40);
    struct Case {
        const char* name;
        PageState page;
        const QTextDocument* doc;
        int minPages;
    } cases[] = {
        {"0 x 0 custom page", pageOf("Custom", 0, 0, 0, 0, 0, 0), text.get(), 2},
        {"10 m custom page", pageOf("Custom", 566929, 566929), text.get(), 1},
        {"margins wider than the page", pageOf("A4", 11906, 16838, 9000, 9000, 9000, 9000),
         text.get(), 2},
        {"negative margins", pageOf("A4", 11906, 16838, -500, -500, -500, -500), text.get(), 1},
        {"one empty paragraph", a4(), empty.get(), 1},
        {"picture larger than the page", a4(), big.get(), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PdfRig pdf;
        // The writer must accept even these pages, so printing below goes through the same device
        // setup as real pages.
        ASSERT_TRUE(setDevicePage(pdf.writer, c.page));
        auto p = PaginateForPrinter(*c.doc, c.page, pdf.writer);
        expectSoundTable(*p, *c.doc);
        EXPECT_GE(p->pageCount(), c.minPages);
        EXPECT_TRUE(PrintRichText(*p, pdf.writer).ok);
        // The PDF must have as many pages as the table, so no page is dropped or added in
        // printing.
        EXPECT_EQ(pdfPages(pdf.path), p->pageCount());
    }
}

TEST(Paginator, PictureLargerThanThePageIsDrawnToFit)
{
    auto doc = std::make_unique<QTextDocument>();
    QImage img(3000, 3000, QImage::Format_RGB32);
    img.fill(Qt::black);
    doc->addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("qmpict:b")), img);
    QTextCursor c(doc.get());
    QTextImageFormat f;
    f.setName(QStringLiteral("qmpict:b"));
    // The picture is given no size, so it would lay out at its full 3000 pixels unless it is
    // fitted to the page.
    c.insertImage(f);
    PdfRig pdf;
    const PageState page = a4();
    setDevicePage(pdf.writer, page);
    auto p = PaginateForPrinter(*doc, page, pdf.writer);
    ASSERT_EQ(p->pageCount(), 1);
    ASSERT_TRUE(PrintRichText(*p, pdf.writer).ok);
    // The picture's black ends inside the page's margins: the right margin stays white.
    const QImage shot = pdf.firstPage(20);
    ASSERT_FALSE(shot.isNull());
    // At 20 dpi an A4 page is about 165 pixels wide. Two pixels from the right edge lies in the
    // margin and must stay white, while the middle must be black picture.
    EXPECT_EQ(QColor(shot.pixel(shot.width() - 2, shot.height() / 4)), QColor(Qt::white));
    EXPECT_EQ(QColor(shot.pixel(shot.width() / 2, shot.height() / 4)), QColor(Qt::black));
}

TEST(PrintRichText, IndentsPrintAtTheirTrueWidth)
{
    // A plain line, one indented 1 inch, one whose first line is indented half an inch, and one
    // that starts at a tab stop 2 inches in.
    auto doc = std::make_unique<QTextDocument>();
    doc->setDefaultFont(QFont(QStringLiteral("Arial"), 20));
    QTextCursor c(doc.get());
    c.insertText(QStringLiteral("Plain"));
    QTextBlockFormat indented;
    // 1440 twips is one inch, so this paragraph's left margin is one inch.
    indented.setLeftMargin(qm::platform::rich_text::twipsToUnits(1440));
    c.insertBlock(indented);
    c.insertText(QStringLiteral("Indented"));
    QTextBlockFormat firstLine;
    firstLine.setTextIndent(qm::platform::rich_text::twipsToUnits(720));
    c.insertBlock(firstLine);
    c.insertText(QStringLiteral("First"));
    // The layout brings tab stops to the device itself: they must not be brought twice.
    QTextBlockFormat tabbed;
    tabbed.setTabPositions(
        {QTextOption::Tab(qm::platform::rich_text::twipsToUnits(2880), QTextOption::LeftTab)});
    c.insertBlock(tabbed);
    c.insertText(QStringLiteral("\tTab"));

    PdfRig pdf;
    const PageState page = a4();
    setDevicePage(pdf.writer, page);
    auto p = PaginateForPrinter(*doc, page, pdf.writer);
    ASSERT_TRUE(PrintRichText(*p, pdf.writer).ok);
    // At 72 dpi one pixel is one point, so the left edges below are measured in 72nds of an inch.
    const QImage shot = pdf.firstPage(72);
    ASSERT_FALSE(shot.isNull());

    // The left end of each printed line, in 72nds of an inch.
    std::vector<int> lefts;
    bool inLine = false;
    for (int y = 0; y < shot.height(); ++y) {
        // Finds the leftmost dark pixel in each row. A run of rows with dark pixels is one printed
        // line, and its left end is the smallest x in that run.
        int left = -1;
        for (int x = 0; x < shot.width() && left < 0; ++x)
            if (qGray(shot.pixel(x, y)) < 128)
                left = x;
        if (left >= 0 && !inLine)
            lefts.push_back(left);
        else if (left >= 0)
            lefts.back() = std::min(lefts.back(), left);
        inLine = left >= 0;
    }
    ASSERT_EQ(lefts.size(), 4u);
    // One inch is 72 points, half an inch 36 and two inches 144, each allowed 4 points either way.
    EXPECT_NEAR(lefts[1] - lefts[0], 72, 4);
    EXPECT_NEAR(lefts[2] - lefts[0], 36, 4);
    EXPECT_NEAR(lefts[3] - lefts[0], 144, 4);
}

TEST(PrintRichText, PdfHasThePagesOfThePageTableWithTheirFirstWords)
{
    auto doc = knownDocument(150);
    struct Case {
        const char* name;
        PageState page;
        QSizeF points; // the PDF's paper
    } cases[] = {
        {"A4", a4(), {595.3, 841.9}},
        {"Letter landscape", pageOf("Letter", 15818, 12240), {792, 612}},
        {"DL envelope", pageOf("DL Envelope", 12472, 6236), {623.6, 311.8}},
        {"Custom 100 x 150", pageOf("Custom", 5669, 8504), {283.5, 425.2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PdfRig pdf;
        ASSERT_TRUE(setDevicePage(pdf.writer, c.page));
        auto p = PaginateForPrinter(*doc, c.page, pdf.writer);
        ASSERT_GE(p->pageCount(), 2);
        const auto out = PrintRichText(*p, pdf.writer);
        ASSERT_TRUE(out.ok) << out.message.toStdString();
        ASSERT_EQ(pdfPages(pdf.path), p->pageCount());
        const QSizeF size = pdfPageSize(pdf.path);
        EXPECT_NEAR(size.width(), c.points.width(), 1.5);
        EXPECT_NEAR(size.height(), c.points.height(), 1.5);
        for (int n = 1; n <= p->pageCount(); ++n)
            EXPECT_EQ(pdfFirstWords(pdf.path, n, 3), firstWords(p->pageText(n), 3)) << "page " << n;
    }
}

TEST(PrintRichText, PageRangeIsCutFromTheFullLayout)
{
    auto doc = knownDocument(150);
    PdfRig pdf;
    const PageState page = a4();
    setDevicePage(pdf.writer, page);
    auto p = PaginateForPrinter(*doc, page, pdf.writer);
    ASSERT_GE(p->pageCount(), 3);
    // Prints pages 2 to 3 of the full layout, so the PDF's first page must begin with the layout's
    // page 2.
    ASSERT_TRUE(PrintRichText(*p, pdf.writer, 2, 3).ok);
    ASSERT_EQ(pdfPages(pdf.path), 2);
    EXPECT_EQ(pdfFirstWords(pdf.path, 1, 3), firstWords(p->pageText(2), 3));
    EXPECT_EQ(pdfFirstWords(pdf.path, 2, 3), firstWords(p->pageText(3), 3));
}

TEST(PrintRichText, StoppedJobIsStillEnded)
{
    auto doc = knownDocument(150);
    PdfRig pdf;
    const PageState page = a4();
    setDevicePage(pdf.writer, page);
    auto p = PaginateForPrinter(*doc, page, pdf.writer);
    // The callback receives the pages done and returns whether to go on. It returns false once two
    // pages are done, which stops the job after exactly two.
    const auto out = PrintRichText(*p, pdf.writer, 1, 0, [](int done, int) { return done < 2; });
    EXPECT_TRUE(out.cancelled);
    EXPECT_FALSE(out.ok);
    EXPECT_EQ(out.pagesPrinted, 2);
    EXPECT_EQ(pdfPages(pdf.path), 2); // a whole, readable file
}

TEST(Paginator, SelectionIsCutIntoPagesOfItsOwn)
{
    auto doc = knownDocument(150);
    PdfRig pdf;
    const PageState page = a4();
    setDevicePage(pdf.writer, page);
    // The selection runs from the start of block 99 to 5 characters into block 104.
    const int start = doc->findBlockByNumber(99).position();
    const int end = doc->findBlockByNumber(104).position() + 5;
    auto p = PaginateForPrinter(*doc, start, end, page, pdf.writer);
    ASSERT_EQ(p->pageCount(), 1);
    EXPECT_EQ(firstWords(p->pageText(1), 2), (QStringList{"Line100", "starts"}));
    // Page ends are counted from the selection's start, so the only page ends at end − start.
    EXPECT_EQ(p->table().ends.front(), end - start);
    ASSERT_TRUE(PrintRichText(*p, pdf.writer).ok);
    EXPECT_EQ(pdfFirstWords(pdf.path, 1, 1), QStringList{"Line100"});
}
