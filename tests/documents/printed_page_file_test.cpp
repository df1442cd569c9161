// The page set in the page-setup panel travels with a "qmr" document, and qm-convert prints a
// document on its own page into a PDF.
#include "documents/document_files.h"
#include "documents/page_trailer.h"
#include "documents_rig.h"
#include "printing/page_model.h"
#include "printing/page_setup_panel.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

using qm::platform::FileAnswer;
using qm::printing::PageSetupPanel;

namespace {

int mm(double v)
{
    return static_cast<int>(std::lround(v * 1440.0 / 25.4));
}

QString pdfinfo(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pdf});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

TEST(PrintedPageFile, Custom100By150SurvivesSaveAndReopen)
{
    qmtest::DocumentsRig r;
    PageSetupPanel panel(r.state, r.prompts, r.settings, *r.rtb, {}, &r.window);
    panel.open();
    panel.sizeList()->setCurrentText(QStringLiteral("Custom"));
    panel.widthBox()->setText(QStringLiteral("100"));
    panel.heightBox()->setText(QStringLiteral("150"));
    ASSERT_TRUE(panel.allDone());
    r.rtb->setText(QStringLiteral("A small card."));
    const QString path = r.documents() + QStringLiteral("/card.qmr");
    r.dialogs.queueFile(FileAnswer{path, 0, {}});
    r.files().SaveDocument(false, true);
    ASSERT_TRUE(QFileInfo::exists(path));

    r.manager->newDocument();
    r.state.pageSize = QStringLiteral("A4");
    r.state.kCustW = r.state.kCustH = 0;
    qm::printing::ApplyPageSize(r.state);
    ASSERT_EQ(r.files().OpenDocument(false, path),
              qm::documents::DocumentFiles::OpenResult::Opened);
    EXPECT_EQ(r.state.pageSize, QStringLiteral("Custom"));
    EXPECT_EQ(r.state.kCustW, mm(100));
    EXPECT_EQ(r.state.kCustH, mm(150));
    panel.open();
    EXPECT_EQ(panel.sizeList()->currentText(), QStringLiteral("Custom"));
    EXPECT_EQ(panel.widthBox()->text(), QStringLiteral("100"));
    EXPECT_EQ(panel.heightBox()->text(), QStringLiteral("150"));
}

TEST(PrintedPageFile, QmConvertPrintsADocumentOnItsOwnPage)
{
    QTemporaryDir dir;
    struct Case {
        const char* name;
        QByteArray file;
        QSizeF points; // the paper
    } cases[] = {
        {"card.qmr",
         "{\\rtf1\\ansi Dear Sam,\\par see you soon.\\par}" +
             qm::documents::buildTrailer(mm(100), mm(150), 567, 567, 567, 567, 7),
         {283.45, 425.2}},
        {"note.txt", "Dear Sam,\nsee you soon.\n", {595.3, 841.9}},
        // The last 42 bytes of a text that is not a "qmr" file are text, not a page: read as
        // one, they made pages a few letters wide and one page for every two of them.
        {"letter.txt",
         "Hello world. This is a plain text file with a few words.\nSecond line.\n",
         {595.3, 841.9}},
        {"letter.rtf",
         "{\\rtf1\\ansi Hello world. This is rich text with a few more words.\\par}",
         {595.3, 841.9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString in = dir.filePath(QLatin1String(c.name));
        const QString out = in + QStringLiteral(".pdf");
        ASSERT_TRUE(qmtest::writeFile(in, c.file));
        QProcess convert;
        convert.start(QStringLiteral(QM_BIN_DIR "/qm-convert"), {in, out});
        ASSERT_TRUE(convert.waitForFinished(60000));
        EXPECT_EQ(convert.exitCode(), 0) << convert.readAllStandardError().toStdString();
        const QString info = pdfinfo(out);
        EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))))
            << info.toStdString();
        const auto m = QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+) pts"))
                           .match(info);
        ASSERT_TRUE(m.hasMatch()) << info.toStdString();
        EXPECT_NEAR(m.captured(1).toDouble(), c.points.width(), 1.0);
        EXPECT_NEAR(m.captured(2).toDouble(), c.points.height(), 1.0);
    }
}

// A page no printer takes, as a faulty page setup once saved it (a 0 × 0 page, margins past
// the page), opens on the writer's default page instead.
TEST(PrintedPageFile, APageNoPrinterTakesOpensOnTheDefaultPage)
{
    qmtest::DocumentsRig r;
    namespace pg = qm::printing::settings;
    // The writer's default page: Letter with 2 cm margins.
    const std::pair<QLatin1StringView, const char*> letter[] = {
        {pg::pageW, "12240"}, {pg::pageH, "15840"}, {pg::margeL, "1134"},    {pg::margeR, "1134"},
        {pg::margeT, "1134"}, {pg::margeB, "1134"}, {pg::pageSize, "Letter"}};
    for (const auto& [name, value] : letter)
        r.settings.WriteSetting(name, QString::fromLatin1(value));
    struct Case {
        const char* name;
        QByteArray trailer;
        int pageW, pageH, margeL, margeR;
    } cases[] = {
        {"nothing",
         QByteArray("\0\0"
                    "0     0     0     0     0     0     0QMF\r\n",
                    44),
         12240, 15840, 0, 0},
        {"margin past the page",
         qm::documents::buildTrailer(11906, 16838, 567, 999999, 1701, 1701, 0), 11906, 16838, 567,
         1134},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = r.documents() + QStringLiteral("/%1.qmr").arg(QLatin1String(c.name));
        ASSERT_TRUE(qmtest::writeFile(path, "{\\rtf1\\ansi Dear Sam,\\par}" + c.trailer));
        ASSERT_EQ(r.files().OpenDocument(false, path),
                  qm::documents::DocumentFiles::OpenResult::Opened);
        EXPECT_EQ(r.rtb->Text().trimmed(), QStringLiteral("Dear Sam,"));
        EXPECT_EQ(r.state.pageW, c.pageW);
        EXPECT_EQ(r.state.pageH, c.pageH);
        EXPECT_EQ(r.state.margeL, c.margeL);
        EXPECT_EQ(r.state.margeR, c.margeR);
        EXPECT_GE(r.state.pageW - r.state.margeL - r.state.margeR, 567);
        EXPECT_GE(r.state.pageH - r.state.margeT - r.state.margeB, 567);
    }
}
