// Reading a document where nothing lays it out, on this thread or another.
#include "platform/rich_text/document_reader.h"

#include <gtest/gtest.h>

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QThread>

namespace {

using qm::platform::BackgroundDocumentRead;
using qm::platform::DocumentLook;
using qm::platform::readDetachedDocument;

// One read case holds the bytes to read and the paragraphs expected when the read's plain text is
// split at line feeds. It also holds a piece of text that the read's warning must contain.
struct Input {
    const char* name;
    QByteArray bytes;
    QStringList paragraphs;
    QString warning; // part of it
};

class DetachedRead : public ::testing::TestWithParam<Input> {};

// Every case must succeed without being cancelled, take the look's font size and margin, and start
// with undo switched on but nothing to undo.
TEST_P(DetachedRead, ReadsAllOfItAndSaysHowFarItGot)
{
    const Input& in = GetParam();
    DocumentLook look;
    look.defaultFont = QFont(QStringLiteral("Arial"), 15);
    look.documentMargin = 3;
    std::atomic<qint64> read{0};
    const auto result = readDetachedDocument(in.bytes, look, &read);
    ASSERT_TRUE(result.document);
    EXPECT_TRUE(result.read.ok);
    EXPECT_FALSE(result.read.cancelled);
    EXPECT_TRUE(result.read.warning.contains(in.warning)) << result.read.warning.toStdString();
    EXPECT_EQ(result.document->toPlainText().split(u'\n'), in.paragraphs);
    EXPECT_EQ(result.document->defaultFont().pointSize(), 15);
    EXPECT_EQ(result.document->documentMargin(), 3);
    EXPECT_TRUE(result.document->isUndoRedoEnabled());
    EXPECT_FALSE(result.document->isUndoAvailable());
    // Progress is counted in bytes, so a finished read has counted the whole input, which is 0 for
    // the empty case.
    EXPECT_EQ(read.load(), in.bytes.size());
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, DetachedRead,
    ::testing::Values(Input{"Rich", "{\\rtf1 One\\par {\\b Two}\\par}", {"One", "Two"}, ""},
                      Input{"Plain", "One\r\nTwo\rThree\n", {"One", "Two", "Three", ""}, ""},
                      Input{"Truncated", "{\\rtf1 One\\par Tw", {"One", "Tw"}, "ends early"},
                      Input{"Empty", "", {""}, ""}),
    [](const auto& info) { return info.param.name; });

TEST(DetachedRead, ACancelledReadGivesNoDocument)
{
    // The flag is already set when the read begins, so the rich and the plain path must each
    // notice it; the 20000 repeats make both inputs large.
    const std::atomic<bool> cancel{true};
    QByteArray rich = "{\\rtf1 ";
    QByteArray plain;
    for (int i = 0; i < 20000; ++i) {
        rich += "word {\\b bold} ";
        plain += "word\n";
    }
    rich += "}";
    for (const QByteArray& bytes : {rich, plain}) {
        const auto result = readDetachedDocument(bytes, {}, nullptr, &cancel);
        EXPECT_FALSE(result.document);
        EXPECT_TRUE(result.read.cancelled);
    }
}

TEST(BackgroundRead, HandsTheDocumentToTheThreadThatAsked)
{
    BackgroundDocumentRead job("{\\rtf1 Hello {\\i there}\\par}", {});
    // take() returns only once the read is over, so finished() and 100 percent must hold right
    // after it.
    auto result = job.take();
    EXPECT_TRUE(job.finished());
    EXPECT_EQ(job.percentDone(), 100);
    ASSERT_TRUE(result.document);
    // Whatever thread did the reading, the document handed back must belong to the thread that
    // called take().
    EXPECT_EQ(result.document->thread(), QThread::currentThread());
    EXPECT_EQ(result.document->toPlainText(), "Hello there");
    // It can be used and changed here.
    QTextCursor c(result.document.get());
    c.movePosition(QTextCursor::End);
    c.insertText("!");
    EXPECT_EQ(result.document->toPlainText(), "Hello there!");
}

TEST(BackgroundRead, ALeftJobStopsItsThread)
{
    QByteArray bytes = "{\\rtf1 ";
    for (int i = 0; i < 200000; ++i)
        bytes += "word {\\b bold} ";
    // Destroyed at once: it must cancel and wait, not leave a thread writing into freed memory.
    {
        // With about 200000 repeats, the read is still running when the job goes out of scope.
        BackgroundDocumentRead job(bytes + "}", {});
    }
    SUCCEED();
}

} // namespace
