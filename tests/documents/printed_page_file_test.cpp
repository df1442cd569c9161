// The page set in the page-setup panel travels with a "qmr" document, and qm-convert prints a
// document on its own page into a PDF, whole or not at all.
#include "documents/document_files.h"
#include "documents/page_trailer.h"
#include "documents_rig.h"
#include "printing/page_model.h"
#include "printing/page_setup_panel.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <unistd.h>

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

namespace {

struct ConvertRun {
    int exitCode = -1;
    QString errors;
};

ConvertRun qmConvert(const QString& in, const QString& out)
{
    QProcess convert;
    convert.start(QStringLiteral(QM_BIN_DIR "/qm-convert"), {in, out});
    ConvertRun run;
    if (!convert.waitForFinished(120000))
        return run;
    run.exitCode = convert.exitStatus() == QProcess::NormalExit ? convert.exitCode() : -2;
    run.errors = QString::fromLocal8Bit(convert.readAllStandardError());
    return run;
}

QStringList temporariesIn(const QString& folder)
{
    return QDir(folder).entryList({QStringLiteral(".*qmtmp*")}, QDir::Files | QDir::Hidden);
}

// A few pages of rich text.
QByteArray longLetter(int paragraphs)
{
    QByteArray rtf = "{\\rtf1\\ansi ";
    for (int i = 0; i < paragraphs; ++i)
        rtf += "Paragraph " + QByteArray::number(i) +
               " of a long letter that fills page after page with words.\\par ";
    return rtf + "}";
}

} // namespace

// What is refused: an input that is not a document, the same file as input and output (by its
// name, through a link, or a second hard link). Each says which file, ends with 1, and leaves
// the output as it was.
TEST(PrintedPageFile, QmConvertRefusesWhatIsNoDocumentAndOneFileTwice)
{
    QTemporaryDir dir;
    const auto at = [&dir](const char* name) { return dir.filePath(QLatin1String(name)); };
    ASSERT_TRUE(qmtest::writeFile(at("note.txt"), "Dear Sam,\nsee you soon.\n"));
    ASSERT_EQ(qmConvert(at("note.txt"), at("good.pdf")).exitCode, 0);
    const QByteArray good = qmtest::readFile(at("good.pdf"));
    ASSERT_TRUE(good.startsWith("%PDF"));
    ASSERT_TRUE(QFile::copy(at("good.pdf"), at("kept.pdf")));
    ASSERT_TRUE(QFile::link(at("note.txt"), at("link.txt")));
    ASSERT_EQ(::link(QFile::encodeName(at("note.txt")).constData(),
                     QFile::encodeName(at("hard.txt")).constData()),
              0);
    ASSERT_TRUE(qmtest::writeFile(at("binary.txt"), QByteArray("%PDF-1.4\n\0\0\x01stream", 18)));
    ASSERT_TRUE(qmtest::writeFile(at("picture.png"), QByteArray("\x89PNG\r\n\x1a\n", 8)));

    struct Case {
        const char* in;
        const char* out;
        const char* names; // the file the message names
        const char* says;
    } cases[] = {
        {"good.pdf", "good.pdf", "good.pdf", "same file"},
        {"kept.pdf", "good.pdf", "kept.pdf", "not a document"},
        {"note.txt", "link.txt", "link.txt", "same file"},
        {"hard.txt", "note.txt", "note.txt", "same file"},
        {"binary.txt", "good.pdf", "binary.txt", "not a document"},
        {"binary.txt", "binary.rtf", "binary.txt", "not a document"},
        {"picture.png", "good.pdf", "picture.png", "not a document"},
        {"missing.txt", "good.pdf", "missing.txt", "Cannot read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.in) + " -> " + c.out);
        const QByteArray before = qmtest::readFile(at(c.out));
        const ConvertRun run = qmConvert(at(c.in), at(c.out));
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.errors.contains(at(c.names))) << run.errors.toStdString();
        EXPECT_TRUE(run.errors.contains(QLatin1String(c.says))) << run.errors.toStdString();
        EXPECT_EQ(qmtest::readFile(at(c.out)), before);
    }
    EXPECT_EQ(qmtest::readFile(at("good.pdf")), good);
    EXPECT_FALSE(QFileInfo::exists(at("binary.rtf")));
    EXPECT_TRUE(temporariesIn(dir.path()).isEmpty());
}

// A PDF is written whole or not at all: on a full disk, and on one with room for only part of
// it, the good PDF that was there stays and no empty or cut-short file is left.
TEST(PrintedPageFile, QmConvertOnAFullDiskKeepsTheOldPdf)
{
    qmtest::SmallDisk disk(1024);
    if (!disk.mounted())
        GTEST_SKIP() << "cannot mount a small file system here";
    QTemporaryDir dir;
    const QString letter = dir.filePath(QStringLiteral("letter.rtf"));
    ASSERT_TRUE(qmtest::writeFile(letter, longLetter(600)));
    const QString note = dir.filePath(QStringLiteral("note.txt"));
    ASSERT_TRUE(qmtest::writeFile(note, "Dear Sam,\nsee you soon.\n"));
    const QString pdf = disk.path() + QStringLiteral("/letter.pdf");
    ASSERT_EQ(qmConvert(note, pdf).exitCode, 0);
    const QByteArray good = qmtest::readFile(pdf);
    ASSERT_TRUE(good.startsWith("%PDF"));
    // How large the long letter's PDF is, printed elsewhere.
    const QString whole = dir.filePath(QStringLiteral("whole.pdf"));
    ASSERT_EQ(qmConvert(letter, whole).exitCode, 0);
    const qint64 wholeSize = QFileInfo(whole).size();
    ASSERT_GT(wholeSize, 16 * 1024);

    disk.fill();
    const QString filler = disk.path() + QStringLiteral("/filler");
    const qint64 full = QFileInfo(filler).size();
    struct Case {
        const char* name;
        qint64 room; // bytes freed for the new PDF
        const char* target;
    } cases[] = {
        {"full disk over a good PDF", 0, "letter.pdf"},
        {"room for part of it, over a good PDF", wholeSize / 2, "letter.pdf"},
        {"full disk, new file", 0, "new.pdf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(QFile::resize(filler, full - c.room));
        const QString target = disk.path() + u'/' + QLatin1String(c.target);
        const bool existed = QFileInfo::exists(target);
        const ConvertRun run = qmConvert(letter, target);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.errors.contains(target)) << run.errors.toStdString();
        if (existed)
            EXPECT_EQ(qmtest::readFile(target), good);
        else
            EXPECT_FALSE(QFileInfo::exists(target));
        EXPECT_TRUE(temporariesIn(disk.path()).isEmpty());
    }
}
