// A large file is read behind a progress box that Escape closes, and shown before all of it is
// laid out, so the window never stops for the whole layout.
#include "documents/document_files.h"
#include "platform/rich_text/block_line_index.h"
#include "platform/rich_text/rich_text_control.h"
#include "documents_rig.h"

#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGraphicsTextItem>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

using qm::platform::BlockLineIndex;
using qm::platform::ScriptedDialogs;

using qm::documents::DocumentFiles;

namespace {

constexpr int kParagraphs = 6000; // about 400,000 characters: laid out a piece at a time

QString paragraph(int n)
{
    return QStringLiteral("Paragraph %1 has words that the writer spelt in their own way, and more "
                          "words after them so that it wraps.")
        .arg(n);
}

QByteArray largeFile(bool rich)
{
    QByteArray out =
        rich ? QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 ") : QByteArray();
    for (int n = 0; n < kParagraphs; ++n) {
        if (rich)
            out += "{\\b " + paragraph(n).toUtf8() + "}\\par\n";
        else
            out += paragraph(n).toUtf8() + "\n";
    }
    if (rich)
        out += "}";
    return out;
}

struct LargeDocuments : ::testing::TestWithParam<bool> {
    qmtest::DocumentsRig rig;
    QString path;

    void SetUp() override
    {
        rig.window.show();
        rig.dialogs.clearShown();
        QDir().mkpath(rig.documents());
        path = rig.documents() + (GetParam() ? "/Long story.rtf" : "/Long story.txt");
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(largeFile(GetParam()));
        f.close();
        // Any file this size or more is read on its own thread.
        rig.files().setBackgroundReadBytes(64 * 1024);
    }
    QTextDocument* doc() const { return rig.rtb->document(); }
};

TEST_P(LargeDocuments, AreReadBehindAProgressBoxAndShownBeforeAllIsLaidOut)
{
    ASSERT_EQ(rig.files().OpenDocument(false, path), DocumentFiles::OpenResult::Opened);

    const auto& shown = rig.dialogs.shown();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown[0].kind, ScriptedDialogs::Shown::Kind::Progress);
    EXPECT_EQ(shown[0].progress.title, "Open file");
    EXPECT_TRUE(shown[0].progress.text.contains("Long story"))
        << shown[0].progress.text.toStdString();

    // All the text, in order, with its formatting.
    ASSERT_EQ(doc()->blockCount(), kParagraphs + (GetParam() ? 0 : 1));
    EXPECT_EQ(doc()->firstBlock().text(), paragraph(0));
    EXPECT_EQ(doc()->findBlockByNumber(kParagraphs - 1).text(), paragraph(kParagraphs - 1));
    if (GetParam()) {
        EXPECT_EQ(QTextCursor(doc()->findBlockByNumber(kParagraphs - 1)).charFormat().fontWeight(),
                  QFont::Bold);
    }
    EXPECT_EQ(rig.state.Opus, path);
    EXPECT_FALSE(rig.state.Change);

    // The top is laid out and drawn; the rest is still to come (laying it all out at once is
    // what stopped the window).
    EXPECT_TRUE(BlockLineIndex::laidOut(doc()->firstBlock()));
    EXPECT_FALSE(BlockLineIndex::laidOut(doc()->lastBlock()));
    rig.rtb->viewport()->grab();
    EXPECT_FALSE(rig.rtb->lastDrawnArea().isEmpty());
    EXPECT_EQ(rig.rtb->FirstVisibleLine(), 0);

    // The rest is laid out as the window runs.
    for (int turns = 0; turns < 100000 && !BlockLineIndex::laidOut(doc()->lastBlock()); ++turns)
        QCoreApplication::processEvents();
    ASSERT_TRUE(BlockLineIndex::laidOut(doc()->lastBlock()));
    const double height = doc()->documentLayout()->documentSize().height();
    // The new size is reported on the next turn.
    for (int turns = 0; turns < 100 && rig.rtb->laidOutSize().height() < height; ++turns)
        QCoreApplication::processEvents();
    EXPECT_EQ(rig.rtb->laidOutSize().height(), height);
    EXPECT_GE(rig.rtb->sceneRect().height(), height);
    EXPECT_GT(rig.rtb->LineCount(), kParagraphs); // every paragraph wraps

    // Typing goes on in the shown document and changes it.
    QTextCursor c = rig.rtb->textItem()->textCursor();
    c.insertText("New ");
    EXPECT_TRUE(rig.state.Change);
    EXPECT_TRUE(doc()->firstBlock().text().startsWith("New Paragraph 0"));
}

TEST_P(LargeDocuments, EscapeKeepsTheDocumentThatWasOpen)
{
    QTextCursor c = rig.rtb->textItem()->textCursor();
    c.insertText("My own words");
    rig.state.Opus = rig.documents() + "/Mine.qmr";
    const QString caption = rig.window.windowTitle();

    rig.dialogs.queueProgressCancel();
    EXPECT_EQ(rig.files().OpenDocument(false, path), DocumentFiles::OpenResult::Cancelled);

    EXPECT_EQ(rig.rtb->Text(), "My own words");
    EXPECT_EQ(rig.state.Opus, rig.documents() + "/Mine.qmr");
    EXPECT_TRUE(rig.state.Change);
    EXPECT_EQ(rig.window.windowTitle(), caption);
    ASSERT_EQ(rig.dialogs.shown().size(), 1u);
    EXPECT_EQ(rig.dialogs.shown()[0].kind, ScriptedDialogs::Shown::Kind::Progress);
}

INSTANTIATE_TEST_SUITE_P(RichAndPlain, LargeDocuments, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Rtf" : "Txt"; });

} // namespace
