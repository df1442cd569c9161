// Opening, saving, the timed back-up and the commands around whole documents, on the documents
// subsystem's own rig (the start-up and the window's own parts are in tests/app).
#include "documents/auto_backup.h"
#include "documents/document_commands.h"
#include "documents/document_files.h"
#include "documents/page_trailer.h"
#include "documents_rig.h"
#include "platform/rich_text/rich_text_control.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsTextItem>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

using qm::platform::DialogAnswer;
using qm::platform::FileAnswer;
using qm::platform::ScriptedDialogs;

using qm::documents::buildTrailer;
using qm::documents::DocumentFiles;

namespace {

QByteArray readAll(const QString& path)
{
    return qmtest::readFile(path);
}

void writeAll(const QString& path, const QByteArray& bytes)
{
    ASSERT_TRUE(qmtest::writeFile(path, bytes));
}

struct Documents : ::testing::Test {
    qmtest::DocumentsRig rig;
    QString docs = rig.documents();

    // Typing at the end of the document.
    void type(const QString& text)
    {
        QTextCursor c = rig.rtb->textItem()->textCursor();
        c.movePosition(QTextCursor::End);
        c.insertText(text);
        rig.rtb->textItem()->setTextCursor(c);
    }
    FileAnswer file(const QString& name, int filter = 0)
    {
        return FileAnswer{docs + "/" + name, filter, {}};
    }
    // An answer as a real dialog gives it: the name as typed and the file type as it names it.
    FileAnswer typed(const QString& name, const QString& fileType)
    {
        return FileAnswer{docs + "/" + name, 0, fileType};
    }
};

TEST_F(Documents, NewDocumentSavedAsLetterGetsRichTextAndTheA4Trailer)
{
    type("Dear Sam");
    ASSERT_TRUE(rig.state.Change);
    rig.dialogs.queueFile(file("Letter.qmr"));
    EXPECT_EQ(rig.files().SaveDocument(false, false), DocumentFiles::SaveResult::Saved);

    const QByteArray bytes = readAll(docs + "/Letter.qmr");
    EXPECT_TRUE(bytes.startsWith("{\\rtf1"));
    EXPECT_TRUE(bytes.right(44) == QByteArray("\0\0"
                                              "11906 16838 567   567   1701  1701  0QMF\r\n",
                                              44));
    EXPECT_EQ(rig.window.windowTitle(), "Tallowby Quillmate - Letter.qmr");
    EXPECT_EQ(rig.setting("DfltDir"), docs);
    EXPECT_FALSE(rig.state.Change);
    EXPECT_EQ(rig.state.Opus, docs + "/Letter.qmr");
    EXPECT_EQ(rig.savedBadges, 1);
    const auto& shown = rig.dialogs.shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].file.title, "Save your work");
    // The name with its ending, never a bare "Untitled.".
    EXPECT_EQ(shown[0].file.fileName, "Untitled.qmr");
    EXPECT_EQ(shown[0].file.filters, DocumentFiles::fileTypes());
}

TEST_F(Documents, NothingIsSavedWhenNothingChanged)
{
    rig.state.Opus = docs + "/Same.qmr";
    EXPECT_EQ(rig.files().SaveDocument(false, false), DocumentFiles::SaveResult::NothingToSave);
    EXPECT_EQ(rig.files().SaveDocument(true, false), DocumentFiles::SaveResult::NothingToSave);
    EXPECT_FALSE(QFile::exists(docs + "/Same.qmr"));
    EXPECT_FALSE(QFile::exists(docs + "/Same.wbk"));
    EXPECT_TRUE(rig.dialogs.shown().empty());
}

TEST_F(Documents, AnExistingPlainTextFileStaysPlainTextWithTheTrailer)
{
    writeAll(docs + "/Notes.qmr", "old words\r\n");
    rig.state.Opus = docs + "/Notes.qmr";
    type("new words");
    ASSERT_EQ(rig.files().SaveDocument(false, false), DocumentFiles::SaveResult::Saved);
    const QByteArray bytes = readAll(docs + "/Notes.qmr");
    EXPECT_TRUE(bytes.startsWith("new words")) << bytes.constData();
    EXPECT_TRUE(bytes.endsWith("QMF\r\n"));
    EXPECT_EQ(bytes.size(), QByteArray("new words").size() + 44);
}

// The file types as the real dialog names them when it hands them back (Qt's own dialog drops
// the last space of "All files (*.*) "; another dialog may say "*").
TEST_F(Documents, FourthFileTypeRepeatsTheDialogAndTxtWarnsAboutFormatting)
{
    type("text");
    for (const char* allFiles : {"All files (*.*)", "All files (*)"}) {
        SCOPED_TRACE(allFiles);
        rig.dialogs.clearShown();
        rig.dialogs.queueFile(typed("A", allFiles));
        rig.dialogs.queueFile(typed("A.qmr", "Text Files (*.txt)")); // text only, but named .qmr
        rig.dialogs.queueAnswer(DialogAnswer::Ok);                   // "Please choose a format"
        rig.dialogs.queueAnswer(DialogAnswer::No);                   // text only: do not continue
        EXPECT_EQ(rig.files().SaveDocument(false, false), DocumentFiles::SaveResult::Declined);
        const QStringList texts = rig.dialogs.messageTexts();
        ASSERT_EQ(texts.size(), 2);
        EXPECT_EQ(texts[0], "Please choose a format to save in.  (*.qmr) (*.rtf) or (*.txt)");
        EXPECT_TRUE(texts[1].startsWith("Text only means that all formatting will be lost."));
        EXPECT_EQ(rig.dialogs.shown().size(), 4u); // dialog, message, dialog again, message
        EXPECT_FALSE(QFile::exists(docs + "/A.qmr"));
        EXPECT_FALSE(QFile::exists(docs + "/A"));
        EXPECT_TRUE(rig.state.Change);
        EXPECT_EQ(rig.state.Opus, docs + "/Untitled.qmr");
    }
    // The Quillmate and rich text types, as the dialog names them, save in their own format.
    const std::pair<const char*, const char*> types[] = {{"Quillmate Files (*.qmr)", "A.qmr"},
                                                         {"Rich Text Files (*.rtf )", "A.rtf"}};
    for (const auto& [fileType, written] : types) {
        rig.dialogs.queueFile(typed("A", fileType));
        ASSERT_EQ(rig.files().SaveDocument(false, true), DocumentFiles::SaveResult::Saved);
        EXPECT_EQ(rig.state.Opus, docs + "/" + written);
    }
}

// A typed ending that differs from the chosen type: Yes puts the chosen type in its place, No
// keeps the name as typed and takes its type. The ending is never doubled.
TEST_F(Documents, ExtensionTwicelictReplacesTheEndingAndNeverDoublesIt)
{
    type("text");
    rig.dialogs.queueFile(file("B.txt", 1)); // rich text chosen, .txt typed
    rig.dialogs.queueAnswer(DialogAnswer::Yes);
    ASSERT_EQ(rig.files().SaveDocument(false, false), DocumentFiles::SaveResult::Saved);
    ASSERT_EQ(rig.dialogs.shown().back().message.title, "Extension Twicelict");
    EXPECT_TRUE(rig.dialogs.shown().back().message.text.endsWith("save it as B.rtf"));
    EXPECT_EQ(rig.state.Opus, docs + "/B.rtf");
    EXPECT_TRUE(readAll(docs + "/B.rtf").startsWith("{\\rtf1"));
    EXPECT_FALSE(QFile::exists(docs + "/B.txt.rtf"));

    // No: the typed name stays, and its type is text only, so the formatting warning follows.
    type(" more");
    rig.dialogs.clearShown();
    rig.dialogs.queueFile(file("C.txt", 1));
    rig.dialogs.queueAnswer(DialogAnswer::No);  // Extension Twicelict
    rig.dialogs.queueAnswer(DialogAnswer::Yes); // text only: continue
    ASSERT_EQ(rig.files().SaveDocument(false, true), DocumentFiles::SaveResult::Saved);
    const QStringList texts = rig.dialogs.messageTexts();
    ASSERT_EQ(texts.size(), 2);
    EXPECT_TRUE(texts[1].startsWith("Text only means that all formatting will be lost."));
    EXPECT_EQ(rig.state.Opus, docs + "/C.txt");
    EXPECT_EQ(readAll(docs + "/C.txt"), "text more");
    EXPECT_FALSE(QFile::exists(docs + "/C.txt.txt"));
}

// Choosing the text type warns that formatting will be lost, whatever ending the name was typed
// with; a document that is already plain text is not warned about again.
TEST_F(Documents, TextOnlyWarnsWithOrWithoutATypedEnding)
{
    type("words");
    for (const char* typed : {"Notes", "Notes.", "Notes.txt"}) {
        SCOPED_TRACE(typed);
        rig.state.Opus = docs + "/Untitled.qmr";
        rig.state.Change = true;
        rig.dialogs.clearShown();
        rig.dialogs.queueFile(file(typed, 2));
        rig.dialogs.queueAnswer(DialogAnswer::No);
        EXPECT_EQ(rig.files().SaveDocument(false, false), DocumentFiles::SaveResult::Declined);
        ASSERT_EQ(rig.dialogs.messageTexts().size(), 1);
        EXPECT_TRUE(rig.dialogs.messageTexts()[0].startsWith(
            "Text only means that all formatting will be lost."));
        EXPECT_FALSE(QFile::exists(docs + "/Notes.txt"));
        EXPECT_EQ(rig.state.Opus, docs + "/Untitled.qmr");

        rig.dialogs.clearShown();
        rig.dialogs.queueFile(file(typed, 2));
        rig.dialogs.queueAnswer(DialogAnswer::Yes);
        ASSERT_EQ(rig.files().SaveDocument(false, false), DocumentFiles::SaveResult::Saved);
        EXPECT_EQ(rig.state.Opus, docs + "/Notes.txt");
        EXPECT_EQ(readAll(docs + "/Notes.txt"), "words");
        QFile::remove(docs + "/Notes.txt");
    }
    // Saved as text once, the document is plain text: no warning the next time.
    rig.dialogs.clearShown();
    rig.dialogs.queueFile(file("Other", 2));
    ASSERT_EQ(rig.files().SaveDocument(false, true), DocumentFiles::SaveResult::Saved);
    EXPECT_TRUE(rig.dialogs.messageTexts().isEmpty());
    EXPECT_EQ(readAll(docs + "/Other.txt"), "words");
}

// The save dialog hands back the name as typed and asks nothing; the question before replacing
// a file is asked for the name actually written, ending included. No shows the dialog again.
TEST_F(Documents, ReplacingAFileIsAskedForTheNameActuallyWritten)
{
    const std::pair<const char*, const char*> cases[] = {
        {"Letter", "Letter.qmr"},
        {"Untitled.", "Untitled.qmr"}, // the suggested name accepted as it stands
        {"Notes.qmr", "Notes.qmr"},
    };
    for (const auto& [typed, written] : cases) {
        SCOPED_TRACE(typed);
        const QString target = docs + "/" + written;
        writeAll(target, "old words");
        rig.state.Opus = docs + "/Untitled.qmr";
        type("new words");
        rig.dialogs.clearShown();
        rig.dialogs.queueFile(file(typed));
        rig.dialogs.queueAnswer(DialogAnswer::No); // keep the old file; the dialog is cancelled
        EXPECT_EQ(rig.files().SaveDocument(false, false), DocumentFiles::SaveResult::Cancelled);
        EXPECT_EQ(readAll(target), "old words");
        const auto& shown = rig.dialogs.shown();
        ASSERT_EQ(shown.size(), 3u);
        EXPECT_EQ(shown[1].kind, ScriptedDialogs::Shown::Kind::Message);
        EXPECT_EQ(shown[1].message.title, "Replace file?");
        EXPECT_EQ(shown[1].message.text,
                  QString(written) + " already exists.\nDo you want to replace it?");
        EXPECT_EQ(shown[1].message.defaultAnswer, DialogAnswer::No);
        EXPECT_EQ(shown[2].kind, ScriptedDialogs::Shown::Kind::SaveFile);

        rig.dialogs.clearShown();
        rig.dialogs.queueFile(file(typed));
        rig.dialogs.queueAnswer(DialogAnswer::Yes);
        ASSERT_EQ(rig.files().SaveDocument(false, false), DocumentFiles::SaveResult::Saved);
        EXPECT_EQ(rig.dialogs.messageTexts().size(), 1);
        EXPECT_TRUE(readAll(target).startsWith("new words"));
        EXPECT_EQ(rig.state.Opus, target);
    }
    // A new name is not asked about.
    type(" more");
    rig.dialogs.clearShown();
    rig.dialogs.queueFile(file("Fresh"));
    ASSERT_EQ(rig.files().SaveDocument(false, true), DocumentFiles::SaveResult::Saved);
    EXPECT_TRUE(rig.dialogs.messageTexts().isEmpty());
    EXPECT_TRUE(QFile::exists(docs + "/Fresh.qmr"));
}

TEST_F(Documents, AFailedSaveKeepsTheDocumentAndSaysWhy)
{
    type("precious words");
    writeAll(docs + "/blocker", "x");
    rig.state.Opus = docs + "/blocker/Letter.qmr"; // a file where the folder should be
    EXPECT_EQ(rig.files().SaveDocument(false, false), DocumentFiles::SaveResult::Failed);
    ASSERT_EQ(rig.dialogs.messageTexts().size(), 1);
    EXPECT_TRUE(rig.dialogs.messageTexts()[0].startsWith("Save file\r"));
    EXPECT_TRUE(rig.state.Change);
    EXPECT_EQ(rig.rtb->Text(), "precious words");
}

// A full disk: the save fails, the file on the disk is the one saved before, the message names
// the file, and the document stays in memory, changed.
TEST_F(Documents, SavingOnAFullDiskKeepsTheOldFileAndNamesIt)
{
    qmtest::SmallDisk disk(256);
    if (!disk.mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here";
    const QString path = disk.path() + "/Letter.rtf";
    const QByteArray old = "{\\rtf1\\ansi old words}";
    writeAll(path, old);
    ASSERT_EQ(rig.files().OpenDocument(false, path), DocumentFiles::OpenResult::Opened);
    type(" and new ones");
    disk.fill();
    rig.dialogs.clearShown();
    EXPECT_EQ(rig.files().SaveDocument(false, false), DocumentFiles::SaveResult::Failed);
    EXPECT_EQ(readAll(path), old);
    const QStringList texts = rig.dialogs.messageTexts();
    ASSERT_EQ(texts.size(), 1);
    EXPECT_TRUE(texts[0].startsWith("Save file\r")) << texts[0].toStdString();
    EXPECT_TRUE(texts[0].contains("Letter.rtf")) << texts[0].toStdString();
    EXPECT_TRUE(rig.state.Change);
    EXPECT_EQ(rig.rtb->Text(), "old words and new ones");
    EXPECT_EQ(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden).size(), 2); // no leftovers
}

// Save as: the old name's back-up goes only once the document is written under the new name; a
// write that fails leaves the document its name and its back-up.
TEST_F(Documents, SaveAsRemovesTheOldBackUpOnlyOnceWritten)
{
    type("precious words");
    rig.state.Opus = docs + "/Story.qmr";
    writeAll(docs + "/Story.wbk", "{\\rtf1\\ansi precious words}");
    writeAll(docs + "/blocker", "x");
    rig.dialogs.queueFile(
        FileAnswer{docs + "/blocker/Tale.qmr", 0, {}}); // a file where the folder should be
    EXPECT_EQ(rig.files().SaveDocument(false, true), DocumentFiles::SaveResult::Failed);
    EXPECT_TRUE(QFile::exists(docs + "/Story.wbk"));
    EXPECT_EQ(rig.state.Opus, docs + "/Story.qmr");
    EXPECT_TRUE(rig.state.Change);

    rig.dialogs.queueFile(file("Tale.qmr"));
    ASSERT_EQ(rig.files().SaveDocument(false, true), DocumentFiles::SaveResult::Saved);
    EXPECT_FALSE(QFile::exists(docs + "/Story.wbk"));
    EXPECT_EQ(rig.state.Opus, docs + "/Tale.qmr");
    EXPECT_EQ(rig.window.windowTitle(), "Tallowby Quillmate - Tale.qmr");
}

TEST_F(Documents, FormattedLetterLandscapeRoundTripsThroughTheWindow)
{
    QTextCursor c = rig.rtb->textItem()->textCursor();
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    c.insertText("Dear ");
    c.insertText("Sam", bold);
    c.insertBlock();
    c.insertText("Yours");
    qmtest::DocumentSlices& s = rig.state;
    s.pageSize = "Letter";
    s.kpOrientation = 2;
    s.Orientation = 2;
    s.margeL = s.margeR = s.margeT = s.margeB = static_cast<int>(std::nearbyint(20 * 1440 / 25.4));
    rig.dialogs.queueFile(file("Letter.qmr"));
    ASSERT_EQ(rig.files().SaveDocument(false, true), DocumentFiles::SaveResult::Saved);
    EXPECT_EQ(s.pageW, static_cast<int>(std::nearbyint(279 * 1440 / 25.4)));
    const int pageW = s.pageW, pageH = s.pageH, margin = s.margeL;

    ASSERT_TRUE(rig.commands().NewDocument());
    EXPECT_TRUE(rig.rtb->Text().isEmpty());
    EXPECT_EQ(s.pageSize, "A4");
    EXPECT_EQ(rig.window.windowTitle(), "Tallowby Quillmate - Untitled.qmr");
    s.kpOrientation = 1; // a later session in portrait

    ASSERT_EQ(rig.files().OpenDocument(false, docs + "/Letter.qmr"),
              DocumentFiles::OpenResult::Opened);
    EXPECT_EQ(rig.rtb->Text(), "Dear Sam\nYours");
    QTextCursor at(rig.rtb->document());
    at.setPosition(7);
    EXPECT_EQ(at.charFormat().fontWeight(), QFont::Bold);
    at.setPosition(3);
    EXPECT_NE(at.charFormat().fontWeight(), QFont::Bold);
    EXPECT_EQ(s.pageSize, "Letter");
    EXPECT_EQ(s.pageW, pageW);
    EXPECT_EQ(s.pageH, pageH);
    EXPECT_EQ(s.margeL, margin);
    EXPECT_EQ(s.margeB, margin);
    EXPECT_FALSE(s.Change);
    EXPECT_EQ(rig.window.windowTitle(), "Tallowby Quillmate - Letter.qmr");
}

TEST_F(Documents, FilesWithoutATrailerAreLaidOutOnA4)
{
    rig.settings.WriteSetting("pageSize", "Letter");
    writeAll(docs + "/tiny.qmr", QByteArray(43, 'a'));
    writeAll(docs + "/a.txt", "hello\r\nworld");
    writeAll(docs + "/b.rtf", "{\\rtf1\\ansi hello}");
    for (const char* name : {"tiny.qmr", "a.txt", "b.rtf"}) {
        rig.state.pageSize = "Letter";
        ASSERT_EQ(rig.files().OpenDocument(false, docs + "/" + name),
                  DocumentFiles::OpenResult::Opened)
            << name;
        EXPECT_EQ(rig.state.pageSize, "A4") << name;
        EXPECT_EQ(rig.state.pageW, 11906) << name;
    }
    EXPECT_EQ(rig.rtb->Text(), "hello");
}

// A name is taken as it is: quotes are part of it, never stripped to reach another file.
TEST_F(Documents, QuotedNamesAndPicturesAndStrangeEndings)
{
    // Stripping the first and last characters would reach My Letter".rt.
    writeAll(docs + "/My Letter\".rt", "{\\rtf1\\ansi not this one}");
    writeAll(docs + "/\"My Letter\".rtf", "{\\rtf1\\ansi quoted}");
    ASSERT_EQ(rig.files().OpenDocument(false, docs + "/\"My Letter\".rtf"),
              DocumentFiles::OpenResult::Opened);
    EXPECT_EQ(rig.rtb->Text(), "quoted");
    EXPECT_EQ(rig.state.Opus, docs + "/\"My Letter\".rtf");
    const QString cwd = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(docs));
    rig.dialogs.clearShown();
    EXPECT_EQ(rig.files().OpenDocument(false, "\"My Letter\".rtf"),
              DocumentFiles::OpenResult::Opened);
    EXPECT_TRUE(rig.dialogs.shown().empty());
    EXPECT_EQ(rig.rtb->Text(), "quoted");
    QDir::setCurrent(cwd);

    writeAll(docs + "/photo.jpg", "\xff\xd8\xff");
    for (bool insert : {false, true}) {
        rig.dialogs.clearShown();
        EXPECT_EQ(rig.files().OpenDocument(insert, docs + "/photo.jpg"),
                  DocumentFiles::OpenResult::Refused);
        EXPECT_EQ(rig.dialogs.messageTexts(),
                  QStringList{"Use 'Load a picture' to load this picture"});
        EXPECT_EQ(rig.rtb->Text(), "quoted");
    }

    writeAll(docs + "/notes.xyz", "plain");
    rig.dialogs.clearShown();
    rig.dialogs.queueAnswer(DialogAnswer::No);
    EXPECT_EQ(rig.files().OpenDocument(false, docs + "/notes.xyz"),
              DocumentFiles::OpenResult::Refused);
    EXPECT_EQ(rig.dialogs.shown()[0].message.title, "Wrong File Type");
    EXPECT_EQ(rig.rtb->Text(), "quoted");
}

TEST_F(Documents, BadFilesNeverLoseTheOpenDocument)
{
    type("keep me");
    QByteArray binary(256, '\0');
    for (int i = 0; i < binary.size(); ++i)
        binary[i] = static_cast<char>(i);
    writeAll(docs + "/binary.txt", binary);
    writeAll(docs + "/cut.rtf", "{\\rtf1\\ansi {\\b trunc");
    EXPECT_EQ(rig.files().OpenDocument(false, docs + "/binary.txt"),
              DocumentFiles::OpenResult::Failed);
    EXPECT_EQ(rig.rtb->Text(), "keep me");
    EXPECT_EQ(rig.files().OpenDocument(false, docs + "/missing.qmr"),
              DocumentFiles::OpenResult::Failed);
    EXPECT_EQ(rig.rtb->Text(), "keep me");
    EXPECT_EQ(rig.dialogs.messageTexts().size(), 2);
    // A truncated rich text file gives what could be read.
    EXPECT_EQ(rig.files().OpenDocument(false, docs + "/cut.rtf"),
              DocumentFiles::OpenResult::Opened);
    EXPECT_EQ(rig.rtb->Text(), "trunc");
}

TEST_F(Documents, InsertKeepsNamePageAndCaption)
{
    type("start ");
    writeAll(docs + "/part.qmr",
             "{\\rtf1\\ansi inserted}" + buildTrailer(12240, 15840, 1, 1, 1, 1, 4));
    const QString opus = rig.state.Opus, caption = rig.window.windowTitle();
    ASSERT_EQ(rig.files().OpenDocument(true, docs + "/part.qmr"),
              DocumentFiles::OpenResult::Opened);
    EXPECT_EQ(rig.rtb->Text(), "start inserted");
    EXPECT_EQ(rig.state.Opus, opus);
    EXPECT_EQ(rig.window.windowTitle(), caption);
    EXPECT_EQ(rig.state.pageSize, "A4");
    EXPECT_EQ(rig.rtb->textItem()->textCursor().position(), 0);
    EXPECT_TRUE(rig.state.Change);
}

// An opened back-up becomes the document of its "qmr" name, on the page it was written with.
// The back-up file stays on disk until the user keeps the content (saves) or discards it.
TEST_F(Documents, OpeningABackUpRenamesTheDocumentAndKeepsTheFileUntilSaved)
{
    writeAll(docs + "/Letter.wbk",
             "{\\rtf1\\ansi rescued}" + buildTrailer(12240, 15840, 1134, 1134, 1134, 1134, 4));
    ASSERT_EQ(rig.files().OpenDocument(false, docs + "/Letter.wbk"),
              DocumentFiles::OpenResult::Opened);
    EXPECT_EQ(rig.rtb->Text(), "rescued");
    EXPECT_TRUE(QFile::exists(docs + "/Letter.wbk"));
    EXPECT_EQ(rig.state.Opus, docs + "/Letter.qmr");
    EXPECT_TRUE(rig.state.Change);
    EXPECT_EQ(rig.window.windowTitle(), "Tallowby Quillmate - Letter.qmr");
    EXPECT_EQ(rig.state.pageSize, "Letter");
    EXPECT_EQ(rig.state.pageW, 12240);
    EXPECT_EQ(rig.state.margeL, 1134);
    ASSERT_EQ(rig.dialogs.shown().size(), 1u);
    EXPECT_EQ(rig.dialogs.shown()[0].message.title, "Keep file?");
    EXPECT_FALSE(rig.dialogs.shown()[0].message.text.contains("deleted"));

    ASSERT_EQ(rig.files().SaveDocument(false, false), DocumentFiles::SaveResult::Saved);
    EXPECT_TRUE(readAll(docs + "/Letter.qmr").endsWith("4QMF\r\n"));
    EXPECT_TRUE(rig.manager->close());
    EXPECT_FALSE(QFile::exists(docs + "/Letter.wbk"));
}

TEST_F(Documents, BackUpOfLetterKeepsChangeAndCaption)
{
    type("draft");
    rig.dialogs.queueFile(file("Letter.qmr"));
    ASSERT_EQ(rig.files().SaveDocument(false, false), DocumentFiles::SaveResult::Saved);
    const QString caption = rig.window.windowTitle();
    type(" more");
    rig.state.MinS = 2;
    rig.backup().applyInterval();
    EXPECT_TRUE(rig.timer1.isActive());
    rig.backup().tick();
    EXPECT_FALSE(QFile::exists(docs + "/Letter.wbk"));
    rig.backup().tick(true); // the preview is shown: nothing happens, the count stays
    EXPECT_EQ(rig.backup().minuteCounter(), 1);
    rig.backup().tick();
    const QByteArray backup = readAll(docs + "/Letter.wbk");
    EXPECT_TRUE(backup.startsWith("{\\rtf1"));
    EXPECT_TRUE(backup.endsWith("0QMF\r\n"));
    EXPECT_TRUE(rig.state.Change);
    EXPECT_EQ(rig.window.windowTitle(), caption);
    EXPECT_EQ(rig.state.Opus, docs + "/Letter.qmr");

    // Closing with No deletes the back-up.
    rig.dialogs.queueAnswer(DialogAnswer::No);
    EXPECT_TRUE(rig.manager->close());
    EXPECT_EQ(rig.dialogs.shown().back().message.title, "Closing");
    EXPECT_FALSE(QFile::exists(docs + "/Letter.wbk"));
}

TEST_F(Documents, IntervalZeroOrCancelledWritesNothing)
{
    rig.dialogs.queueInput(QString("0"));
    EXPECT_EQ(rig.backup().askInterval(), "AutoBack 0min");
    EXPECT_FALSE(rig.timer1.isActive());
    EXPECT_EQ(rig.setting("AutoSave"), "0");
    EXPECT_EQ(rig.dialogs.shown()[0].input.title, "Autosave Interval");
    EXPECT_EQ(rig.dialogs.shown()[0].input.defaultText, " 5");

    rig.state.MinS = 3;
    rig.dialogs.queueInput(std::nullopt);
    rig.backup().askInterval();
    EXPECT_EQ(rig.state.MinS, 0);
    EXPECT_EQ(rig.setting("AutoSave"), "0");

    type("changed");
    rig.state.Opus = docs + "/Zero.qmr";
    // Timer1 is off, and a tick that still came (as many as any interval needs) writes nothing.
    EXPECT_FALSE(rig.timer1.isActive());
    for (int i = 0; i < 10; ++i)
        rig.backup().tick();
    EXPECT_FALSE(QFile::exists(docs + "/Zero.wbk"));
    // The same document and tick do write the back-up once an interval is set.
    rig.state.MinS = 1;
    rig.backup().applyInterval();
    EXPECT_TRUE(rig.timer1.isActive());
    rig.backup().tick();
    EXPECT_TRUE(QFile::exists(docs + "/Zero.wbk"));
}

TEST_F(Documents, NewAsksToSaveAChangedDocument)
{
    type("work");
    rig.dialogs.queueAnswer(DialogAnswer::Cancel);
    EXPECT_FALSE(rig.commands().NewDocument());
    EXPECT_EQ(rig.rtb->Text(), "work");
    EXPECT_EQ(rig.dialogs.shown()[0].message.title, "Save text?");
    rig.state.Opus = docs + "/Work.qmr";
    writeAll(docs + "/Work.wbk", "old backup");
    rig.dialogs.queueAnswer(DialogAnswer::No);
    EXPECT_TRUE(rig.commands().NewDocument());
    EXPECT_FALSE(QFile::exists(docs + "/Work.wbk"));
    EXPECT_TRUE(rig.rtb->Text().isEmpty());
    EXPECT_EQ(rig.state.Opus, docs + "/Untitled.qmr");
    EXPECT_FALSE(rig.state.Change);
}

TEST_F(Documents, SecondEscapeReloadsFromTheBackUpCopy)
{
    QTextCursor c = rig.rtb->textItem()->textCursor();
    QTextCharFormat green;
    green.setForeground(QColor(0, 128, 0));
    green.setFontUnderline(true);
    c.insertText("I sed ");
    c.insertText("helo", green);
    rig.state.Opus = docs + "/Story.qmr";
    rig.state.Change = false;
    ASSERT_TRUE(rig.files().ReloadFromBackup());
    EXPECT_EQ(rig.rtb->Text(), "I sed helo");
    QTextCursor at(rig.rtb->document());
    at.setPosition(9);
    EXPECT_EQ(at.charFormat().foreground().color(), QColor(0, 128, 0));
    EXPECT_EQ(rig.rtb->textItem()->textCursor().position(), 10);
    EXPECT_TRUE(QFile::exists(docs + "/Story.wbk"));
    EXPECT_FALSE(rig.state.Change);
    EXPECT_EQ(rig.state.Opus, docs + "/Story.qmr");
}

// A back-up name planted as a link to another file: the other file is never written. The back-up
// goes to the recovery folder instead, the writer is told once where it is, and the list of
// back-ups names it with its document so the next start can offer it.
TEST_F(Documents, ABackUpIsNeverWrittenThroughALinkButKeptInTheRecoveryFolder)
{
    QTemporaryDir elsewhere;
    const QString precious = elsewhere.path() + "/precious.txt";
    writeAll(precious, "the owner's own words");
    ASSERT_TRUE(QFile::link(precious, docs + "/Letter.wbk"));
    rig.state.Opus = docs + "/Letter.qmr";
    type("planted");
    rig.state.MinS = 1;
    rig.dialogs.clearShown();
    rig.backup().tick();
    EXPECT_EQ(readAll(precious), "the owner's own words");
    EXPECT_TRUE(QFileInfo(docs + "/Letter.wbk").isSymLink());
    const QString kept = rig.paths.recovery() + "/Letter.wbk";
    EXPECT_TRUE(readAll(kept).contains("planted"));
    QStringList texts = rig.dialogs.messageTexts();
    ASSERT_EQ(texts.size(), 1);
    EXPECT_TRUE(texts[0].contains("Letter.wbk")) << texts[0].toStdString();
    EXPECT_TRUE(texts[0].contains("Recovery folder")) << texts[0].toStdString();
    EXPECT_TRUE(rig.state.Change);

    // Later back-ups of the same document go there too, without a word.
    type(" again");
    rig.dialogs.clearShown();
    rig.backup().tick();
    EXPECT_TRUE(rig.dialogs.shown().empty());
    EXPECT_TRUE(readAll(kept).contains("planted again"));
    const auto offered = rig.files().backupsToOffer({});
    ASSERT_EQ(offered.size(), 1u);
    EXPECT_EQ(offered[0].backup, kept);
    EXPECT_EQ(offered[0].document, docs + "/Letter.qmr");

    // The second Escape reloads from the copy that was written, and the link is left alone.
    EXPECT_TRUE(rig.files().ReloadFromBackup());
    EXPECT_EQ(readAll(precious), "the owner's own words");
    EXPECT_EQ(rig.rtb->Text(), "planted again");
    EXPECT_TRUE(rig.state.Change);

    // A normal close takes the recovery copy away with the rest.
    rig.dialogs.queueAnswer(DialogAnswer::No);
    EXPECT_TRUE(rig.manager->close());
    EXPECT_FALSE(QFile::exists(kept));
    EXPECT_EQ(readAll(precious), "the owner's own words");
}

// With nowhere to write (the recovery folder cannot be made either) the writer is told once for
// the document, not at every tick with a box that takes the keys typed meanwhile.
TEST_F(Documents, ABackUpThatCannotBeWrittenAnywhereIsToldOnce)
{
    QTemporaryDir elsewhere;
    ASSERT_TRUE(QFile::link(elsewhere.path() + "/other.txt", docs + "/Letter.wbk"));
    writeAll(rig.paths.recovery(), "a file where the folder would be");
    rig.state.Opus = docs + "/Letter.qmr";
    type("words");
    rig.state.MinS = 1;
    rig.dialogs.clearShown();
    for (int minute = 0; minute < 5; ++minute)
        rig.backup().tick();
    const QStringList texts = rig.dialogs.messageTexts();
    ASSERT_EQ(texts.size(), 1);
    EXPECT_TRUE(texts[0].contains("back-up copy was not written")) << texts[0].toStdString();
    EXPECT_FALSE(QFile::exists(elsewhere.path() + "/other.txt"));
    EXPECT_EQ(rig.rtb->Text(), "words");
    EXPECT_TRUE(rig.state.Change);

    // The second Escape is asked for by the writer: its failure is always told.
    rig.dialogs.clearShown();
    EXPECT_FALSE(rig.files().ReloadFromBackup());
    EXPECT_EQ(rig.dialogs.messageTexts().size(), 1);
    EXPECT_EQ(rig.rtb->Text(), "words");

    // Another document is told again.
    rig.state.Opus = docs + "/Other.qmr";
    QFile::link(elsewhere.path() + "/other.txt", docs + "/Other.wbk");
    rig.dialogs.clearShown();
    rig.backup().tick();
    EXPECT_EQ(rig.dialogs.messageTexts().size(), 1);
}

// The program's own files (the password file, the word lists) are never opened, inserted or saved
// over as a document, whatever way they are reached.
TEST_F(Documents, TheProgramsOwnFilesAreNeverOpenedOrSavedOver)
{
    const QString own = rig.paths.userFiles() + "/Pp.qms";
    writeAll(own, "pbkdf2-sha256:4000:c2FsdA==:ZGlnZXN0\r\n");
    ASSERT_TRUE(QFile::link(own, docs + "/innocent.txt"));
    type("my story");
    for (const QString& name :
         {own, docs + "/innocent.txt", rig.paths.userFiles() + "/../Files/Pp.qms"}) {
        for (bool insert : {false, true}) {
            rig.dialogs.clearShown();
            EXPECT_EQ(rig.files().OpenDocument(insert, name), DocumentFiles::OpenResult::Refused)
                << name.toStdString();
            ASSERT_EQ(rig.dialogs.messageTexts().size(), 1);
            EXPECT_TRUE(rig.dialogs.messageTexts()[0].contains("belongs to Quillmate"));
            EXPECT_EQ(rig.rtb->Text(), "my story");
        }
    }
    // Chosen by its name in the open dialog, it is refused the same way.
    rig.dialogs.queueFile(FileAnswer{own, 0, {}});
    EXPECT_EQ(rig.files().OpenDocument(false, QString()), DocumentFiles::OpenResult::Refused);

    // Save as there asks for another place; the file stays as it was.
    rig.dialogs.clearShown();
    rig.dialogs.queueFile(FileAnswer{own, 2, {}});
    rig.dialogs.queueFile(FileAnswer{rig.paths.userFiles() + "/New.qmr", 0, {}});
    rig.dialogs.queueFile(file("Mine.qmr"));
    ASSERT_EQ(rig.files().SaveDocument(false, true), DocumentFiles::SaveResult::Saved);
    EXPECT_EQ(rig.dialogs.messageTexts().size(), 2);
    EXPECT_TRUE(rig.dialogs.messageTexts()[0].contains("its own files"));
    EXPECT_EQ(readAll(own), "pbkdf2-sha256:4000:c2FsdA==:ZGlnZXN0\r\n");
    EXPECT_FALSE(QFile::exists(rig.paths.userFiles() + "/New.qmr"));
    EXPECT_EQ(rig.state.Opus, docs + "/Mine.qmr");
}

// "Save your work" proposes the name with the ending of its type in the desktop's documents folder,
// or in the folder the settings name when it exists.
TEST_F(Documents, SaveProposesTheNameWithItsEndingInAFolderThatExists)
{
    type("hello");
    rig.settings.WriteSetting(qm::documents::settings::DfltDir, docs + "/gone");
    rig.dialogs.queueFile(std::nullopt);
    EXPECT_EQ(rig.files().SaveDocument(false, false), DocumentFiles::SaveResult::Cancelled);
    ASSERT_EQ(rig.dialogs.shown().size(), 1u);
    EXPECT_EQ(rig.dialogs.shown()[0].file.fileName, "Untitled.qmr");
    EXPECT_EQ(rig.dialogs.shown()[0].file.folder, docs);
    EXPECT_EQ(docs, rig.home.documentsHome());

    QTemporaryDir named;
    rig.settings.WriteSetting(qm::documents::settings::DfltDir, named.path());
    rig.state.Opus = docs + "/Notes.txt";
    rig.dialogs.clearShown();
    rig.dialogs.queueFile(std::nullopt);
    rig.files().SaveDocument(false, true);
    EXPECT_EQ(rig.dialogs.shown()[0].file.fileName, "Notes.txt");
    EXPECT_EQ(rig.dialogs.shown()[0].file.folder, named.path());
}

// A damaged rich text file opens with a message naming it and saying what could not be read; the
// first save over it asks first: No leaves the original, Yes replaces it, and later saves do not
// ask.
TEST_F(Documents, ADamagedRichTextFileSaysWhatWasLostAndAsksBeforeReplacingIt)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* said;
    };
    const Case cases[] = {
        {"Truncated.rtf", "{\\rtf1\\ansi first part {\\b bold and th", "ends early"},
        {"Deep.rtf",
         "{\\rtf1\\ansi kept " + QByteArray(300, '{') + "deep" + QByteArray(300, '}') + "}",
         "too deeply"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const QString path = docs + "/" + k.name;
        writeAll(path, k.bytes);
        rig.dialogs.clearShown();
        ASSERT_EQ(rig.files().OpenDocument(false, path), DocumentFiles::OpenResult::Opened);
        QStringList texts = rig.dialogs.messageTexts();
        ASSERT_EQ(texts.size(), 1);
        EXPECT_TRUE(texts[0].contains(k.name)) << texts[0].toStdString();
        EXPECT_TRUE(texts[0].contains(k.said)) << texts[0].toStdString();

        type(" more");
        rig.dialogs.clearShown();
        rig.dialogs.queueAnswer(DialogAnswer::No);
        EXPECT_EQ(rig.files().SaveDocument(false, false), DocumentFiles::SaveResult::Declined);
        ASSERT_EQ(rig.dialogs.shown().size(), 1u);
        EXPECT_TRUE(rig.dialogs.shown()[0].message.text.contains(k.name));
        EXPECT_EQ(readAll(path), k.bytes);
        EXPECT_TRUE(rig.state.Change);

        rig.dialogs.queueAnswer(DialogAnswer::Yes);
        EXPECT_EQ(rig.files().SaveDocument(false, false), DocumentFiles::SaveResult::Saved);
        EXPECT_TRUE(readAll(path).contains("more"));
        type(" again");
        rig.dialogs.clearShown();
        EXPECT_EQ(rig.files().SaveDocument(false, false), DocumentFiles::SaveResult::Saved);
        EXPECT_TRUE(rig.dialogs.shown().empty());
    }
}

TEST(Ind1st, CountsTheSpacesOfTheLastParagraph)
{
    EXPECT_EQ(DocumentFiles::countInd1st("first\n   last line."), 3);
    EXPECT_EQ(DocumentFiles::countInd1st("x  no break"), 2);
    EXPECT_EQ(DocumentFiles::countInd1st(""), 0);
}

} // namespace
