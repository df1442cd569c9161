/*
 * convertDocument picks the direction from the file extensions, rich text to plain and plain to
 * rich text. It returns ok and a message. The tests run a round trip, then feed it text that is
 * not rich text, a missing file, an unsupported extension and a cut-off document.
 */
#include "platform/rich_text/document_convert.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using qm::platform::convertDocument;
using qm::platform::ConvertResult;

namespace {

QByteArray slurp(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void spill(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

TEST(DocumentConvert, RichToPlainAndBack)
{
    QTemporaryDir dir;
    // In this input \'e9 is é, bold is applied, and each \par ends a paragraph.
    spill(dir.filePath("in.rtf"), "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\pard\\b caf\\'e9\\b0\\par second\\par}");
    ConvertResult r = convertDocument(dir.filePath("in.rtf"), dir.filePath("out.txt"));
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    // The plain text comes out as UTF-8, é as C3 A9, with a newline between paragraphs and none
    // after the last.
    EXPECT_EQ(slurp(dir.filePath("out.txt")), QByteArray("caf\xC3\xA9\nsecond"));

    r = convertDocument(dir.filePath("out.txt"), dir.filePath("back.rtf"));
    ASSERT_TRUE(r.ok);
    const QByteArray rtf = slurp(dir.filePath("back.rtf"));
    EXPECT_TRUE(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1252\\deff0"));
    EXPECT_TRUE(rtf.contains("caf\\u233?\\par"));
}

TEST(DocumentConvert, BadInputGivesAClearMessage)
{
    QTemporaryDir dir;
    // A file named .rtf without the rich-text opening fails and creates no output file.
    spill(dir.filePath("plain.rtf"), "just words");
    ConvertResult r = convertDocument(dir.filePath("plain.rtf"), dir.filePath("out.txt"));
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.message.contains("not rich text"));
    EXPECT_FALSE(QFile::exists(dir.filePath("out.txt")));

    r = convertDocument(dir.filePath("missing.rtf"), dir.filePath("out.txt"));
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.message.contains("Cannot read"));

    // Any extension other than .rtf or .txt on either side is refused.
    r = convertDocument(dir.filePath("plain.rtf"), dir.filePath("out.doc"));
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.message.contains(".rtf or .txt"));

    // A document cut off mid-group still converts, ok is true, and the message warns that it ends
    // early.
    spill(dir.filePath("cut.rtf"), "{\\rtf1 half a docu");
    r = convertDocument(dir.filePath("cut.rtf"), dir.filePath("cut.txt"));
    EXPECT_TRUE(r.ok);
    EXPECT_TRUE(r.message.contains("ends early"));
    EXPECT_EQ(slurp(dir.filePath("cut.txt")), "half a docu");
}

} // namespace
