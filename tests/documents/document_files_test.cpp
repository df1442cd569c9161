#include "documents/auto_backup.h"
#include "documents/document_commands.h"
#include "documents/document_files.h"
#include "documents/page_trailer.h"
#include "platform/rich_text/rich_text_control.h"
#include "printing/page_model.h"
#include "started_app.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsTextItem>
#include <QLabel>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <QTest>
#include <QTimer>

using qm::app::AppState;
using qm::app::MainWindow;
using qm::platform::DialogAnswer;
using qm::platform::FileAnswer;
using qm::platform::ScriptedDialogs;

using qm::documents::buildTrailer;
using qm::documents::DocumentFiles;

namespace {

using qmtest::StartedApp;

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

void type(MainWindow& w, const QString& text)
{
    QTextCursor c = w.RTB()->textItem()->textCursor();
    c.movePosition(QTextCursor::End);
    c.insertText(text);
    w.RTB()->textItem()->setTextCursor(c);
}

struct Documents : ::testing::Test {
    StartedApp app;
    MainWindow* w = nullptr;
    QString docs;

    void SetUp() override
    {
        w = &app.start();
        app.dialogs.clearShown();
        docs = app.paths.documents();
    }
    FileAnswer file(const QString& name, int filter = 0) { return FileAnswer{docs + "/" + name, filter, {}}; }
    // An answer as a real dialog gives it: the name as typed and the file type as it names it.
    FileAnswer typed(const QString& name, const QString& fileType)
    {
        return FileAnswer{docs + "/" + name, 0, fileType};
    }
};

TEST_F(Documents, NewDocumentSavedAsLetterGetsRichTextAndTheA4Trailer)
{
    type(*w, "Dear Sam");
    ASSERT_TRUE(w->state().Change);
    app.dialogs.queueFile(file("Letter.qmr"));
    EXPECT_EQ(w->documentFiles().SaveDocument(false, false), DocumentFiles::SaveResult::Saved);

    const QByteArray bytes = readAll(docs + "/Letter.qmr");
    EXPECT_TRUE(bytes.startsWith("{\\rtf1"));
    EXPECT_TRUE(bytes.right(44) == QByteArray("\0\0" "11906 16838 567   567   1701  1701  0QMF\r\n", 44));
    EXPECT_EQ(w->windowTitle(), "Tallowby Quillmate - Letter.qmr");
    EXPECT_EQ(app.setting("DfltDir"), docs);
    EXPECT_FALSE(w->state().Change);
    EXPECT_EQ(w->state().Opus, docs + "/Letter.qmr");
    EXPECT_TRUE(w->fraSaved()->isVisible());
    EXPECT_TRUE(w->Timer2()->isActive());
    const auto& shown = app.dialogs.shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].file.title, "Save your work");
    EXPECT_EQ(shown[0].file.fileName, "Untitled.");
    EXPECT_EQ(shown[0].file.filters, DocumentFiles::fileTypes());
}

TEST_F(Documents, NothingIsSavedWhenNothingChanged)
{
    w->state().Opus = docs + "/Same.qmr";
    EXPECT_EQ(w->documentFiles().SaveDocument(false, false), DocumentFiles::SaveResult::NothingToSave);
    EXPECT_EQ(w->documentFiles().SaveDocument(true, false), DocumentFiles::SaveResult::NothingToSave);
    EXPECT_FALSE(QFile::exists(docs + "/Same.qmr"));
    EXPECT_FALSE(QFile::exists(docs + "/Same.wbk"));
    EXPECT_TRUE(app.dialogs.shown().empty());
}

TEST_F(Documents, AnExistingPlainTextFileStaysPlainTextWithTheTrailer)
{
    writeAll(docs + "/Notes.qmr", "old words\r\n");
    w->state().Opus = docs + "/Notes.qmr";
    type(*w, "new words");
    ASSERT_EQ(w->documentFiles().SaveDocument(false, false), DocumentFiles::SaveResult::Saved);
    const QByteArray bytes = readAll(docs + "/Notes.qmr");
    EXPECT_TRUE(bytes.startsWith("new words")) << bytes.constData();
    EXPECT_TRUE(bytes.endsWith("QMF\r\n"));
    EXPECT_EQ(bytes.size(), QByteArray("new words").size() + 44);
}

// The file types as the real dialog names them when it hands them back (Qt's own dialog drops
// the last space of "All files (*.*) "; another dialog may say "*").
TEST_F(Documents, FourthFileTypeRepeatsTheDialogAndTxtWarnsAboutFormatting)
{
    type(*w, "text");
    for (const char* allFiles : {"All files (*.*)", "All files (*)"}) {
        SCOPED_TRACE(allFiles);
        app.dialogs.clearShown();
        app.dialogs.queueFile(typed("A", allFiles));
        app.dialogs.queueFile(typed("A.qmr", "Text Files (*.txt)")); // text only, but named .qmr
        app.dialogs.queueAnswer(DialogAnswer::Ok);  // "Please choose a format"
        app.dialogs.queueAnswer(DialogAnswer::No);  // text only: do not continue
        EXPECT_EQ(w->documentFiles().SaveDocument(false, false), DocumentFiles::SaveResult::Declined);
        const QStringList texts = app.dialogs.messageTexts();
        ASSERT_EQ(texts.size(), 2);
        EXPECT_EQ(texts[0], "Please choose a format to save in.  (*.qmr) (*.rtf) or (*.txt)");
        EXPECT_TRUE(texts[1].startsWith("Text only means that all formatting will be lost."));
        EXPECT_EQ(app.dialogs.shown().size(), 4u); // dialog, message, dialog again, message
        EXPECT_FALSE(QFile::exists(docs + "/A.qmr"));
        EXPECT_FALSE(QFile::exists(docs + "/A"));
        EXPECT_TRUE(w->state().Change);
        EXPECT_EQ(w->state().Opus, docs + "/Untitled.qmr");
    }
    // The Quillmate and rich text types, as the dialog names them, save in their own format.
    const std::pair<const char*, const char*> types[] = {
        {"Quillmate Files (*.qmr)", "A.qmr"}, {"Rich Text Files (*.rtf )", "A.rtf"}};
    for (const auto& [fileType, written] : types) {
        app.dialogs.queueFile(typed("A", fileType));
        ASSERT_EQ(w->documentFiles().SaveDocument(false, true), DocumentFiles::SaveResult::Saved);
        EXPECT_EQ(w->state().Opus, docs + "/" + written);
    }
}

// A typed ending that differs from the chosen type: Yes puts the chosen type in its place, No
// keeps the name as typed and takes its type. The ending is never doubled.
TEST_F(Documents, ExtensionTwicelictReplacesTheEndingAndNeverDoublesIt)
{
    type(*w, "text");
    app.dialogs.queueFile(file("B.txt", 1)); // rich text chosen, .txt typed
    app.dialogs.queueAnswer(DialogAnswer::Yes);
    ASSERT_EQ(w->documentFiles().SaveDocument(false, false), DocumentFiles::SaveResult::Saved);
    ASSERT_EQ(app.dialogs.shown().back().message.title, "Extension Twicelict");
    EXPECT_TRUE(app.dialogs.shown().back().message.text.endsWith("save it as B.rtf"));
    EXPECT_EQ(w->state().Opus, docs + "/B.rtf");
    EXPECT_TRUE(readAll(docs + "/B.rtf").startsWith("{\\rtf1"));
    EXPECT_FALSE(QFile::exists(docs + "/B.txt.rtf"));

    // No: the typed name stays, and its type is text only, so the formatting warning follows.
    type(*w, " more");
    app.dialogs.clearShown();
    app.dialogs.queueFile(file("C.txt", 1));
    app.dialogs.queueAnswer(DialogAnswer::No);  // Extension Twicelict
    app.dialogs.queueAnswer(DialogAnswer::Yes); // text only: continue
    ASSERT_EQ(w->documentFiles().SaveDocument(false, true), DocumentFiles::SaveResult::Saved);
    const QStringList texts = app.dialogs.messageTexts();
    ASSERT_EQ(texts.size(), 2);
    EXPECT_TRUE(texts[1].startsWith("Text only means that all formatting will be lost."));
    EXPECT_EQ(w->state().Opus, docs + "/C.txt");
    EXPECT_EQ(readAll(docs + "/C.txt"), "text more");
    EXPECT_FALSE(QFile::exists(docs + "/C.txt.txt"));
}

// Choosing the text type warns that formatting will be lost, whatever ending the name was typed
// with; a document that is already plain text is not warned about again.
TEST_F(Documents, TextOnlyWarnsWithOrWithoutATypedEnding)
{
    type(*w, "words");
    for (const char* typed : {"Notes", "Notes.", "Notes.txt"}) {
        SCOPED_TRACE(typed);
        w->state().Opus = docs + "/Untitled.qmr";
        w->state().Change = true;
        app.dialogs.clearShown();
        app.dialogs.queueFile(file(typed, 2));
        app.dialogs.queueAnswer(DialogAnswer::No);
        EXPECT_EQ(w->documentFiles().SaveDocument(false, false), DocumentFiles::SaveResult::Declined);
        ASSERT_EQ(app.dialogs.messageTexts().size(), 1);
        EXPECT_TRUE(app.dialogs.messageTexts()[0].startsWith("Text only means that all formatting will be lost."));
        EXPECT_FALSE(QFile::exists(docs + "/Notes.txt"));
        EXPECT_EQ(w->state().Opus, docs + "/Untitled.qmr");

        app.dialogs.clearShown();
        app.dialogs.queueFile(file(typed, 2));
        app.dialogs.queueAnswer(DialogAnswer::Yes);
        ASSERT_EQ(w->documentFiles().SaveDocument(false, false), DocumentFiles::SaveResult::Saved);
        EXPECT_EQ(w->state().Opus, docs + "/Notes.txt");
        EXPECT_EQ(readAll(docs + "/Notes.txt"), "words");
        QFile::remove(docs + "/Notes.txt");
    }
    // Saved as text once, the document is plain text: no warning the next time.
    app.dialogs.clearShown();
    app.dialogs.queueFile(file("Other", 2));
    ASSERT_EQ(w->documentFiles().SaveDocument(false, true), DocumentFiles::SaveResult::Saved);
    EXPECT_TRUE(app.dialogs.messageTexts().isEmpty());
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
        w->state().Opus = docs + "/Untitled.qmr";
        type(*w, "new words");
        app.dialogs.clearShown();
        app.dialogs.queueFile(file(typed));
        app.dialogs.queueAnswer(DialogAnswer::No); // keep the old file; the dialog is cancelled
        EXPECT_EQ(w->documentFiles().SaveDocument(false, false), DocumentFiles::SaveResult::Cancelled);
        EXPECT_EQ(readAll(target), "old words");
        const auto& shown = app.dialogs.shown();
        ASSERT_EQ(shown.size(), 3u);
        EXPECT_EQ(shown[1].kind, ScriptedDialogs::Shown::Kind::Message);
        EXPECT_EQ(shown[1].message.title, "Replace file?");
        EXPECT_EQ(shown[1].message.text, QString(written) + " already exists.\nDo you want to replace it?");
        EXPECT_EQ(shown[1].message.defaultAnswer, DialogAnswer::No);
        EXPECT_EQ(shown[2].kind, ScriptedDialogs::Shown::Kind::SaveFile);

        app.dialogs.clearShown();
        app.dialogs.queueFile(file(typed));
        app.dialogs.queueAnswer(DialogAnswer::Yes);
        ASSERT_EQ(w->documentFiles().SaveDocument(false, false), DocumentFiles::SaveResult::Saved);
        EXPECT_EQ(app.dialogs.messageTexts().size(), 1);
        EXPECT_TRUE(readAll(target).startsWith("new words"));
        EXPECT_EQ(w->state().Opus, target);
    }
    // A new name is not asked about.
    type(*w, " more");
    app.dialogs.clearShown();
    app.dialogs.queueFile(file("Fresh"));
    ASSERT_EQ(w->documentFiles().SaveDocument(false, true), DocumentFiles::SaveResult::Saved);
    EXPECT_TRUE(app.dialogs.messageTexts().isEmpty());
    EXPECT_TRUE(QFile::exists(docs + "/Fresh.qmr"));
}

TEST_F(Documents, AFailedSaveKeepsTheDocumentAndSaysWhy)
{
    type(*w, "precious words");
    writeAll(docs + "/blocker", "x");
    w->state().Opus = docs + "/blocker/Letter.qmr"; // a file where the folder should be
    EXPECT_EQ(w->documentFiles().SaveDocument(false, false), DocumentFiles::SaveResult::Failed);
    ASSERT_EQ(app.dialogs.messageTexts().size(), 1);
    EXPECT_TRUE(app.dialogs.messageTexts()[0].startsWith("Save file\r"));
    EXPECT_TRUE(w->state().Change);
    EXPECT_EQ(w->RTB()->Text(), "precious words");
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
    ASSERT_EQ(w->documentFiles().OpenDocument(false, path), DocumentFiles::OpenResult::Opened);
    type(*w, " and new ones");
    disk.fill();
    app.dialogs.clearShown();
    EXPECT_EQ(w->documentFiles().SaveDocument(false, false), DocumentFiles::SaveResult::Failed);
    EXPECT_EQ(readAll(path), old);
    const QStringList texts = app.dialogs.messageTexts();
    ASSERT_EQ(texts.size(), 1);
    EXPECT_TRUE(texts[0].startsWith("Save file\r")) << texts[0].toStdString();
    EXPECT_TRUE(texts[0].contains("Letter.rtf")) << texts[0].toStdString();
    EXPECT_TRUE(w->state().Change);
    EXPECT_EQ(w->RTB()->Text(), "old words and new ones");
    EXPECT_EQ(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden).size(), 2); // no leftovers
}

// Save as: the old name's back-up goes only once the document is written under the new name; a
// write that fails leaves the document its name and its back-up.
TEST_F(Documents, SaveAsRemovesTheOldBackUpOnlyOnceWritten)
{
    type(*w, "precious words");
    w->state().Opus = docs + "/Story.qmr";
    writeAll(docs + "/Story.wbk", "{\\rtf1\\ansi precious words}");
    writeAll(docs + "/blocker", "x");
    app.dialogs.queueFile(FileAnswer{docs + "/blocker/Tale.qmr", 0, {}}); // a file where the folder should be
    EXPECT_EQ(w->documentFiles().SaveDocument(false, true), DocumentFiles::SaveResult::Failed);
    EXPECT_TRUE(QFile::exists(docs + "/Story.wbk"));
    EXPECT_EQ(w->state().Opus, docs + "/Story.qmr");
    EXPECT_TRUE(w->state().Change);

    app.dialogs.queueFile(file("Tale.qmr"));
    ASSERT_EQ(w->documentFiles().SaveDocument(false, true), DocumentFiles::SaveResult::Saved);
    EXPECT_FALSE(QFile::exists(docs + "/Story.wbk"));
    EXPECT_EQ(w->state().Opus, docs + "/Tale.qmr");
    EXPECT_EQ(w->windowTitle(), "Tallowby Quillmate - Tale.qmr");
}

TEST_F(Documents, FormattedLetterLandscapeRoundTripsThroughTheWindow)
{
    QTextCursor c = w->RTB()->textItem()->textCursor();
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    c.insertText("Dear ");
    c.insertText("Sam", bold);
    c.insertBlock();
    c.insertText("Yours");
    AppState& s = w->state();
    s.pageSize = "Letter";
    s.kpOrientation = 2;
    s.Orientation = 2;
    s.margeL = s.margeR = s.margeT = s.margeB = static_cast<int>(std::nearbyint(20 * 1440 / 25.4));
    app.dialogs.queueFile(file("Letter.qmr"));
    ASSERT_EQ(w->documentFiles().SaveDocument(false, true), DocumentFiles::SaveResult::Saved);
    EXPECT_EQ(s.pageW, static_cast<int>(std::nearbyint(279 * 1440 / 25.4)));
    const int pageW = s.pageW, pageH = s.pageH, margin = s.margeL;

    ASSERT_TRUE(w->documentCommands().NewDocument());
    EXPECT_TRUE(w->RTB()->Text().isEmpty());
    EXPECT_EQ(s.pageSize, "A4");
    EXPECT_EQ(w->windowTitle(), "Tallowby Quillmate - Untitled.qmr");
    s.kpOrientation = 1; // a later session in portrait

    ASSERT_EQ(w->documentFiles().OpenDocument(false, docs + "/Letter.qmr"), DocumentFiles::OpenResult::Opened);
    EXPECT_EQ(w->RTB()->Text(), "Dear Sam\nYours");
    QTextCursor at(w->RTB()->document());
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
    EXPECT_EQ(w->windowTitle(), "Tallowby Quillmate - Letter.qmr");
}

TEST_F(Documents, FilesWithoutATrailerAreLaidOutOnA4)
{
    app.settings->WriteSetting("pageSize", "Letter");
    writeAll(docs + "/tiny.qmr", QByteArray(43, 'a'));
    writeAll(docs + "/a.txt", "hello\r\nworld");
    writeAll(docs + "/b.rtf", "{\\rtf1\\ansi hello}");
    for (const char* name : {"tiny.qmr", "a.txt", "b.rtf"}) {
        w->state().pageSize = "Letter";
        ASSERT_EQ(w->documentFiles().OpenDocument(false, docs + "/" + name), DocumentFiles::OpenResult::Opened) << name;
        EXPECT_EQ(w->state().pageSize, "A4") << name;
        EXPECT_EQ(w->state().pageW, 11906) << name;
    }
    EXPECT_EQ(w->RTB()->Text(), "hello");
}

TEST_F(Documents, QuotedNamesAndPicturesAndStrangeEndings)
{
    writeAll(docs + "/My Letter.rtf", "{\\rtf1\\ansi quoted}");
    ASSERT_EQ(w->documentFiles().OpenDocument(false, "\"" + docs + "/My Letter.rtf\""),
              DocumentFiles::OpenResult::Opened);
    EXPECT_EQ(w->RTB()->Text(), "quoted");
    EXPECT_EQ(w->state().Opus, docs + "/My Letter.rtf");

    writeAll(docs + "/photo.jpg", "\xff\xd8\xff");
    for (bool insert : {false, true}) {
        app.dialogs.clearShown();
        EXPECT_EQ(w->documentFiles().OpenDocument(insert, docs + "/photo.jpg"), DocumentFiles::OpenResult::Refused);
        EXPECT_EQ(app.dialogs.messageTexts(), QStringList{"Use 'Load a picture' to load this picture"});
        EXPECT_EQ(w->RTB()->Text(), "quoted");
    }

    writeAll(docs + "/notes.xyz", "plain");
    app.dialogs.clearShown();
    app.dialogs.queueAnswer(DialogAnswer::No);
    EXPECT_EQ(w->documentFiles().OpenDocument(false, docs + "/notes.xyz"), DocumentFiles::OpenResult::Refused);
    EXPECT_EQ(app.dialogs.shown()[0].message.title, "Wrong File Type");
    EXPECT_EQ(w->RTB()->Text(), "quoted");
}

TEST_F(Documents, BadFilesNeverLoseTheOpenDocument)
{
    type(*w, "keep me");
    QByteArray binary(256, '\0');
    for (int i = 0; i < binary.size(); ++i)
        binary[i] = static_cast<char>(i);
    writeAll(docs + "/binary.txt", binary);
    writeAll(docs + "/cut.rtf", "{\\rtf1\\ansi {\\b trunc");
    EXPECT_EQ(w->documentFiles().OpenDocument(false, docs + "/binary.txt"), DocumentFiles::OpenResult::Failed);
    EXPECT_EQ(w->RTB()->Text(), "keep me");
    EXPECT_EQ(w->documentFiles().OpenDocument(false, docs + "/missing.qmr"), DocumentFiles::OpenResult::Failed);
    EXPECT_EQ(w->RTB()->Text(), "keep me");
    EXPECT_EQ(app.dialogs.messageTexts().size(), 2);
    // A truncated rich text file gives what could be read.
    EXPECT_EQ(w->documentFiles().OpenDocument(false, docs + "/cut.rtf"), DocumentFiles::OpenResult::Opened);
    EXPECT_EQ(w->RTB()->Text(), "trunc");
}

TEST_F(Documents, InsertKeepsNamePageAndCaption)
{
    type(*w, "start ");
    writeAll(docs + "/part.qmr", "{\\rtf1\\ansi inserted}" + buildTrailer(12240, 15840, 1, 1, 1, 1, 4));
    const QString opus = w->state().Opus, caption = w->windowTitle();
    ASSERT_EQ(w->documentFiles().OpenDocument(true, docs + "/part.qmr"), DocumentFiles::OpenResult::Opened);
    EXPECT_EQ(w->RTB()->Text(), "start inserted");
    EXPECT_EQ(w->state().Opus, opus);
    EXPECT_EQ(w->windowTitle(), caption);
    EXPECT_EQ(w->state().pageSize, "A4");
    EXPECT_EQ(w->RTB()->textItem()->textCursor().position(), 0);
    EXPECT_TRUE(w->state().Change);
}

// An opened back-up becomes the document of its "qmr" name, on the page it was written with.
// The back-up file stays on disk until the user keeps the content (saves) or discards it.
TEST_F(Documents, OpeningABackUpRenamesTheDocumentAndKeepsTheFileUntilSaved)
{
    writeAll(docs + "/Letter.wbk", "{\\rtf1\\ansi rescued}" + buildTrailer(12240, 15840, 1134, 1134, 1134, 1134, 4));
    ASSERT_EQ(w->documentFiles().OpenDocument(false, docs + "/Letter.wbk"), DocumentFiles::OpenResult::Opened);
    EXPECT_EQ(w->RTB()->Text(), "rescued");
    EXPECT_TRUE(QFile::exists(docs + "/Letter.wbk"));
    EXPECT_EQ(w->state().Opus, docs + "/Letter.qmr");
    EXPECT_TRUE(w->state().Change);
    EXPECT_EQ(w->windowTitle(), "Tallowby Quillmate - Letter.qmr");
    EXPECT_EQ(w->state().pageSize, "Letter");
    EXPECT_EQ(w->state().pageW, 12240);
    EXPECT_EQ(w->state().margeL, 1134);
    ASSERT_EQ(app.dialogs.shown().size(), 1u);
    EXPECT_EQ(app.dialogs.shown()[0].message.title, "Keep file?");
    EXPECT_FALSE(app.dialogs.shown()[0].message.text.contains("deleted"));

    ASSERT_EQ(w->documentFiles().SaveDocument(false, false), DocumentFiles::SaveResult::Saved);
    EXPECT_TRUE(readAll(docs + "/Letter.qmr").endsWith("4QMF\r\n"));
    EXPECT_TRUE(w->close());
    EXPECT_FALSE(QFile::exists(docs + "/Letter.wbk"));
}

// A back-up that cannot be read is put aside, not offered at every start; the document keeps a
// name, so Save and the timed back-up go on working.
TEST_F(Documents, AnUnreadableBackUpIsPutAsideAndWorkGoesOn)
{
    const QByteArray broken("\0\0\x01\x02 not a document \0", 20);
    writeAll(docs + "/Letter.wbk", broken);
    app.dialogs.queueAnswer(DialogAnswer::Yes); // view it
    w = &app.start();
    const QStringList texts = app.dialogs.messageTexts();
    ASSERT_GE(texts.size(), 2);
    EXPECT_EQ(app.dialogs.shown()[0].message.title, "Back-up File");
    EXPECT_TRUE(texts.back().contains("cannot be read")) << texts.back().toStdString();
    EXPECT_FALSE(QFile::exists(docs + "/Letter.wbk"));
    EXPECT_EQ(readAll(docs + "/Letter.wbk.unreadable"), broken);
    EXPECT_EQ(w->state().Opus, docs + "/Untitled.qmr");
    EXPECT_EQ(w->windowTitle(), "Tallowby Quillmate - Untitled.qmr");

    type(*w, "new work");
    w->state().MinS = 1;
    w->autoBackup().tick();
    EXPECT_TRUE(readAll(docs + "/Untitled.wbk").startsWith("{\\rtf1"));
    app.dialogs.clearShown();
    app.dialogs.queueFile(file("Kept"));
    ASSERT_EQ(w->documentFiles().SaveDocument(false, false), DocumentFiles::SaveResult::Saved);
    EXPECT_TRUE(readAll(docs + "/Kept.qmr").startsWith("{\\rtf1"));

    app.dialogs.clearShown();
    w = &app.start();
    EXPECT_TRUE(app.dialogs.shown().empty());
    EXPECT_TRUE(QFile::exists(docs + "/Letter.wbk.unreadable"));
}

// A document opened by its name while a newer back-up of it lies beside it (left by a crash):
// the back-up is offered. Yes brings its content (and page) under the document's own name and
// keeps the file until the content is saved; No discards it. An older back-up is not offered.
TEST_F(Documents, ReopeningADocumentOffersItsNewerBackUp)
{
    for (const DialogAnswer answer : {DialogAnswer::Yes, DialogAnswer::No}) {
        SCOPED_TRACE(answer == DialogAnswer::Yes ? "Yes" : "No");
        writeAll(docs + "/Letter.qmr", "{\\rtf1\\ansi saved words}" + buildTrailer(11906, 16838, 567, 567, 1701, 1701, 0));
        {
            QFile f(docs + "/Letter.qmr");
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
        }
        writeAll(docs + "/Letter.wbk", "{\\rtf1\\ansi saved words and later ones}" +
                                           buildTrailer(12240, 15840, 1134, 1134, 1134, 1134, 4));
        app.dialogs.clearShown();
        app.dialogs.queueAnswer(answer);
        w = &app.start(docs + "/Letter.qmr");
        ASSERT_FALSE(app.dialogs.shown().empty());
        EXPECT_EQ(app.dialogs.shown()[0].message.title, "Back-up File");
        EXPECT_EQ(w->state().Opus, docs + "/Letter.qmr");
        EXPECT_EQ(w->windowTitle(), "Tallowby Quillmate - Letter.qmr");
        if (answer == DialogAnswer::No) {
            EXPECT_EQ(w->RTB()->Text(), "saved words");
            EXPECT_FALSE(QFile::exists(docs + "/Letter.wbk"));
            EXPECT_EQ(w->state().pageSize, "A4");
            continue;
        }
        EXPECT_EQ(w->RTB()->Text(), "saved words and later ones");
        EXPECT_TRUE(w->state().Change);
        EXPECT_EQ(w->state().pageSize, "Letter");
        EXPECT_EQ(w->state().margeT, 1134);
        EXPECT_TRUE(QFile::exists(docs + "/Letter.wbk"));
        ASSERT_EQ(w->documentFiles().SaveDocument(false, false), DocumentFiles::SaveResult::Saved);
        EXPECT_TRUE(readAll(docs + "/Letter.qmr").contains("later ones"));
        EXPECT_TRUE(w->close());
        EXPECT_FALSE(QFile::exists(docs + "/Letter.wbk"));
    }

    // A back-up older than the document holds nothing newer: the document just opens.
    writeAll(docs + "/Letter.wbk", "{\\rtf1\\ansi old}");
    {
        QFile f(docs + "/Letter.wbk");
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-7200), QFileDevice::FileModificationTime));
    }
    app.dialogs.clearShown();
    w = &app.start(docs + "/Letter.qmr");
    EXPECT_TRUE(app.dialogs.shown().empty());
    EXPECT_EQ(w->RTB()->Text(), "saved words");
}

// A file named at start that does not exist yet, or is empty, is a new document under that
// name, saved (without the dialog) in the format its ending names.
TEST_F(Documents, AMissingOrEmptyFileNamedAtStartIsSavedInTheFormatOfItsEnding)
{
    struct Case {
        const char* name;
        bool exists;
        bool rich;
    };
    const Case cases[] = {
        {"New.qmr", false, true},   {"New.rtf", false, true},   {"New.txt", false, false},
        {"Empty.qmr", true, true},  {"Empty.rtf", true, true},  {"Empty.txt", true, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const QString path = docs + "/" + k.name;
        if (k.exists)
            writeAll(path, QByteArray());
        app.dialogs.clearShown();
        w = &app.start(path);
        EXPECT_TRUE(app.dialogs.shown().empty());
        EXPECT_EQ(w->state().Opus, path);
        EXPECT_EQ(w->windowTitle(), QString("Tallowby Quillmate - ") + k.name);
        type(*w, "hello");
        ASSERT_EQ(w->documentFiles().SaveDocument(false, false), DocumentFiles::SaveResult::Saved);
        EXPECT_TRUE(app.dialogs.shown().empty());
        const QByteArray bytes = readAll(path);
        if (k.rich)
            EXPECT_TRUE(bytes.startsWith("{\\rtf1")) << bytes.constData();
        else
            EXPECT_EQ(bytes, "hello");
        EXPECT_EQ(bytes.endsWith("QMF\r\n"), QString(k.name).endsWith(".qmr"));
    }
    // A crash before the first save left a back-up of it: that is offered.
    writeAll(docs + "/Fresh.wbk", "{\\rtf1\\ansi rescued}");
    app.dialogs.clearShown();
    app.dialogs.queueAnswer(DialogAnswer::Yes);
    w = &app.start(docs + "/Fresh.rtf");
    ASSERT_FALSE(app.dialogs.shown().empty());
    EXPECT_EQ(app.dialogs.shown()[0].message.title, "Back-up File");
    EXPECT_EQ(w->RTB()->Text(), "rescued");
    EXPECT_EQ(w->state().Opus, docs + "/Fresh.rtf");
    EXPECT_TRUE(w->state().Change);
}

TEST_F(Documents, BackUpOfLetterKeepsChangeAndCaption)
{
    type(*w, "draft");
    app.dialogs.queueFile(file("Letter.qmr"));
    ASSERT_EQ(w->documentFiles().SaveDocument(false, false), DocumentFiles::SaveResult::Saved);
    const QString caption = w->windowTitle();
    type(*w, " more");
    w->state().MinS = 2;
    w->autoBackup().applyInterval();
    EXPECT_TRUE(w->Timer1()->isActive());
    w->autoBackup().tick();
    EXPECT_FALSE(QFile::exists(docs + "/Letter.wbk"));
    w->autoBackup().tick(true); // the preview is shown: nothing happens, the count stays
    EXPECT_EQ(w->autoBackup().minuteCounter(), 1);
    w->autoBackup().tick();
    const QByteArray backup = readAll(docs + "/Letter.wbk");
    EXPECT_TRUE(backup.startsWith("{\\rtf1"));
    EXPECT_TRUE(backup.endsWith("0QMF\r\n"));
    EXPECT_TRUE(w->state().Change);
    EXPECT_EQ(w->windowTitle(), caption);
    EXPECT_EQ(w->state().Opus, docs + "/Letter.qmr");

    // Closing with No deletes the back-up.
    app.dialogs.queueAnswer(DialogAnswer::No);
    EXPECT_TRUE(w->close());
    EXPECT_EQ(app.dialogs.shown().back().message.title, "Closing");
    EXPECT_FALSE(QFile::exists(docs + "/Letter.wbk"));
}

TEST_F(Documents, IntervalZeroOrCancelledWritesNothing)
{
    app.dialogs.queueInput(QString("0"));
    EXPECT_EQ(w->autoBackup().askInterval(), "AutoBack 0min");
    EXPECT_FALSE(w->Timer1()->isActive());
    EXPECT_EQ(app.setting("AutoSave"), "0");
    EXPECT_EQ(app.dialogs.shown()[0].input.title, "Autosave Interval");
    EXPECT_EQ(app.dialogs.shown()[0].input.defaultText, " 5");

    w->state().MinS = 3;
    app.dialogs.queueInput(std::nullopt);
    w->autoBackup().askInterval();
    EXPECT_EQ(w->state().MinS, 0);
    EXPECT_EQ(app.setting("AutoSave"), "0");

    type(*w, "changed");
    w->state().Opus = docs + "/Zero.qmr";
    // Timer1 is off, and a tick that still came (as many as any interval needs) writes nothing.
    EXPECT_FALSE(w->Timer1()->isActive());
    for (int i = 0; i < 10; ++i)
        w->autoBackup().tick();
    EXPECT_FALSE(QFile::exists(docs + "/Zero.wbk"));
    // The same document and tick do write the back-up once an interval is set.
    w->state().MinS = 1;
    w->autoBackup().applyInterval();
    EXPECT_TRUE(w->Timer1()->isActive());
    w->autoBackup().tick();
    EXPECT_TRUE(QFile::exists(docs + "/Zero.wbk"));
    QFile::remove(docs + "/Zero.wbk");

    // An interval of 0 read from the settings at start: the same.
    app.settings->WriteSetting("AutoSave", "0");
    w = &app.start();
    EXPECT_FALSE(w->Timer1()->isActive());
    type(*w, "changed");
    w->state().Opus = docs + "/Zero.qmr";
    for (int i = 0; i < 10; ++i)
        w->autoBackup().tick();
    EXPECT_FALSE(QFile::exists(docs + "/Zero.wbk"));
}

TEST_F(Documents, ClosingCancelKeepsTheWindowAndAnEmptyDocumentNeverAsks)
{
    type(*w, "unsaved");
    app.dialogs.queueAnswer(DialogAnswer::Cancel);
    EXPECT_FALSE(w->close());
    EXPECT_TRUE(w->isVisible());
    w->RTB()->document()->clear();
    w->state().Change = true;
    app.dialogs.clearShown();
    EXPECT_TRUE(w->close());
    EXPECT_TRUE(app.dialogs.shown().empty());
}

TEST_F(Documents, NewAsksToSaveAChangedDocument)
{
    type(*w, "work");
    app.dialogs.queueAnswer(DialogAnswer::Cancel);
    EXPECT_FALSE(w->documentCommands().NewDocument());
    EXPECT_EQ(w->RTB()->Text(), "work");
    EXPECT_EQ(app.dialogs.shown()[0].message.title, "Save text?");
    w->state().Opus = docs + "/Work.qmr";
    writeAll(docs + "/Work.wbk", "old backup");
    app.dialogs.queueAnswer(DialogAnswer::No);
    EXPECT_TRUE(w->documentCommands().NewDocument());
    EXPECT_FALSE(QFile::exists(docs + "/Work.wbk"));
    EXPECT_TRUE(w->RTB()->Text().isEmpty());
    EXPECT_EQ(w->state().Opus, docs + "/Untitled.qmr");
    EXPECT_FALSE(w->state().Change);
}

TEST_F(Documents, SecondEscapeReloadsFromTheBackUpCopy)
{
    QTextCursor c = w->RTB()->textItem()->textCursor();
    QTextCharFormat green;
    green.setForeground(QColor(0, 128, 0));
    green.setFontUnderline(true);
    c.insertText("I sed ");
    c.insertText("helo", green);
    w->state().Opus = docs + "/Story.qmr";
    w->state().Change = false;
    ASSERT_TRUE(w->documentFiles().ReloadFromBackup());
    EXPECT_EQ(w->RTB()->Text(), "I sed helo");
    QTextCursor at(w->RTB()->document());
    at.setPosition(9);
    EXPECT_EQ(at.charFormat().foreground().color(), QColor(0, 128, 0));
    EXPECT_EQ(w->RTB()->textItem()->textCursor().position(), 10);
    EXPECT_TRUE(QFile::exists(docs + "/Story.wbk"));
    EXPECT_FALSE(w->state().Change);
    EXPECT_EQ(w->state().Opus, docs + "/Story.qmr");
}

TEST_F(Documents, TwoEscapesInTheWindowReloadFromTheBackUpCopy)
{
    w->RTB()->setFocus();
    QTest::keyClicks(w->RTB(), "Dear Sam");
    w->state().Opus = docs + "/Note.qmr";
    QTest::keyClick(w->RTB(), Qt::Key_Escape);
    EXPECT_TRUE(w->state().CancelCheck);
    EXPECT_FALSE(QFile::exists(docs + "/Note.wbk"));
    QTest::keyClick(w->RTB(), Qt::Key_Escape);
    EXPECT_TRUE(QFile::exists(docs + "/Note.wbk"));
    EXPECT_TRUE(w->RTB()->Text().startsWith("Dear Sam"));
    EXPECT_EQ(w->RTB()->textItem()->textCursor().position(), w->RTB()->Text().size());
}

// A back-up recovered at start stays on the disk until the document is saved or a fresh back-up
// is written: a second crash before then loses nothing.
TEST_F(Documents, ARecoveredBackUpSurvivesASecondCrash)
{
    QString words;
    while (words.size() < 5150)
        words += QString("Word %1 of the morning's work. ").arg(words.size());
    words.truncate(5150);
    writeAll(docs + "/Letter.wbk", "{\\rtf1\\ansi " + words.toUtf8() + "}");
    for (int crash = 0; crash < 2; ++crash) {
        SCOPED_TRACE(crash);
        app.dialogs.clearShown();
        app.dialogs.queueAnswer(DialogAnswer::Yes);
        // Dropping the window without closing it is the crash.
        w = &app.start();
        ASSERT_FALSE(app.dialogs.shown().empty());
        EXPECT_EQ(app.dialogs.shown()[0].message.title, "Back-up File");
        EXPECT_EQ(w->RTB()->Text(), words);
        EXPECT_TRUE(w->state().Change);
        EXPECT_EQ(readAll(docs + "/Letter.wbk"), "{\\rtf1\\ansi " + words.toUtf8() + "}");
    }
    // The next timed back-up replaces it with the work as it is now.
    type(*w, " And more.");
    w->state().MinS = 1;
    w->autoBackup().tick();
    EXPECT_TRUE(readAll(docs + "/Letter.wbk").contains("And more."));
}

// A back-up name planted as a link to another file: the other file is never written, the
// user is told the back-up was not written, and the document stays as it was.
TEST_F(Documents, ABackUpIsNeverWrittenThroughALink)
{
    QTemporaryDir elsewhere;
    const QString precious = elsewhere.path() + "/precious.txt";
    writeAll(precious, "the owner's own words");
    ASSERT_TRUE(QFile::link(precious, docs + "/Letter.wbk"));
    w->state().Opus = docs + "/Letter.qmr";
    type(*w, "planted");
    w->state().MinS = 1;
    app.dialogs.clearShown();
    w->autoBackup().tick();
    EXPECT_EQ(readAll(precious), "the owner's own words");
    EXPECT_TRUE(QFileInfo(docs + "/Letter.wbk").isSymLink());
    QStringList texts = app.dialogs.messageTexts();
    ASSERT_EQ(texts.size(), 1);
    EXPECT_TRUE(texts[0].contains("Letter.wbk")) << texts[0].toStdString();
    EXPECT_TRUE(texts[0].contains("back-up copy was not written")) << texts[0].toStdString();
    EXPECT_TRUE(w->state().Change);

    // The second Escape's copy goes the same way, and the document is untouched.
    app.dialogs.clearShown();
    EXPECT_FALSE(w->documentFiles().ReloadFromBackup());
    EXPECT_EQ(readAll(precious), "the owner's own words");
    EXPECT_EQ(app.dialogs.messageTexts().size(), 1);
    EXPECT_EQ(w->RTB()->Text(), "planted");
    EXPECT_TRUE(w->state().Change);
}

// Temporary files left by a save killed before its rename: at start (the Documents folder) and
// when a document is opened (its folder), ours older than the start are removed; a newer one
// (another run's save in progress) and every other file are kept.
TEST_F(Documents, StaleTemporaryFilesAreRemovedAtStartAndOnOpen)
{
    const auto plant = [](const QString& path, qint64 secondsFromNow) {
        writeAll(path, "{\\rtf1\\ansi words}");
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(secondsFromNow),
                                  QFileDevice::FileModificationTime));
    };
    QTemporaryDir elsewhere;
    for (const QString& folder : {docs, elsewhere.path()}) {
        plant(folder + "/.Letter.qmr.qmtmp-AbC123", -3600);
        plant(folder + "/.Notes.qmr.qmtmp-XyZ789", 3600);
        plant(folder + "/Letter.qmr", -3600);
        plant(folder + "/.Letter.qmr.keep", -3600);
    }
    w = &app.start();
    EXPECT_FALSE(QFile::exists(docs + "/.Letter.qmr.qmtmp-AbC123"));
    EXPECT_TRUE(QFile::exists(elsewhere.path() + "/.Letter.qmr.qmtmp-AbC123"));
    ASSERT_EQ(w->documentFiles().OpenDocument(false, elsewhere.path() + "/Letter.qmr"),
              DocumentFiles::OpenResult::Opened);
    EXPECT_FALSE(QFile::exists(elsewhere.path() + "/.Letter.qmr.qmtmp-AbC123"));
    for (const QString& folder : {docs, elsewhere.path()}) {
        EXPECT_TRUE(QFile::exists(folder + "/.Notes.qmr.qmtmp-XyZ789"));
        EXPECT_TRUE(QFile::exists(folder + "/Letter.qmr"));
        EXPECT_TRUE(QFile::exists(folder + "/.Letter.qmr.keep"));
    }
}

// A document named at start outside the Documents folder, with a newer back-up beside it left
// by a crash: the back-up is offered.
TEST_F(Documents, ABackUpBesideADocumentNamedOutsideDocumentsIsOffered)
{
    QTemporaryDir somewhere;
    const QString letter = somewhere.path() + "/letter.rtf";
    writeAll(letter, "{\\rtf1\\ansi saved words}");
    {
        QFile f(letter);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                                  QFileDevice::FileModificationTime));
    }
    writeAll(somewhere.path() + "/letter.wbk", "{\\rtf1\\ansi saved words and later ones}");
    app.dialogs.clearShown();
    app.dialogs.queueAnswer(DialogAnswer::Yes);
    w = &app.start(letter);
    ASSERT_FALSE(app.dialogs.shown().empty());
    EXPECT_EQ(app.dialogs.shown()[0].message.title, "Back-up File");
    EXPECT_EQ(w->RTB()->Text(), "saved words and later ones");
    EXPECT_EQ(w->state().Opus, letter);
    EXPECT_TRUE(w->state().Change);
}

// At start with no document named, the back-ups in the Documents folder are offered only when not
// older than the document beside them: recovering an older one would offer to save old work over
// newer.
TEST_F(Documents, AtStartOnlyABackUpNewerThanItsDocumentIsOffered)
{
    const auto age = [](const QString& path, qint64 seconds) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(seconds),
                                  QFileDevice::FileModificationTime));
    };
    writeAll(docs + "/Aletter.qmr", "{\\rtf1\\ansi saved after the back-up}");
    writeAll(docs + "/Aletter.wbk", "{\\rtf1\\ansi older work}");
    age(docs + "/Aletter.wbk", -7200);
    age(docs + "/Aletter.qmr", -3600);
    writeAll(docs + "/Bletter.rtf", "{\\rtf1\\ansi saved}");
    age(docs + "/Bletter.rtf", -3600);
    writeAll(docs + "/Bletter.wbk", "{\\rtf1\\ansi saved and later}");
    app.dialogs.clearShown();
    app.dialogs.queueAnswer(DialogAnswer::Yes);
    w = &app.start();
    ASSERT_FALSE(app.dialogs.shown().empty());
    EXPECT_TRUE(app.dialogs.shown()[0].message.text.contains("Bletter.wbk"));
    EXPECT_EQ(w->RTB()->Text(), "saved and later");
    EXPECT_TRUE(QFile::exists(docs + "/Aletter.wbk"));
    EXPECT_EQ(readAll(docs + "/Aletter.qmr"), "{\\rtf1\\ansi saved after the back-up}");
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
        app.dialogs.clearShown();
        ASSERT_EQ(w->documentFiles().OpenDocument(false, path), DocumentFiles::OpenResult::Opened);
        QStringList texts = app.dialogs.messageTexts();
        ASSERT_EQ(texts.size(), 1);
        EXPECT_TRUE(texts[0].contains(k.name)) << texts[0].toStdString();
        EXPECT_TRUE(texts[0].contains(k.said)) << texts[0].toStdString();

        type(*w, " more");
        app.dialogs.clearShown();
        app.dialogs.queueAnswer(DialogAnswer::No);
        EXPECT_EQ(w->documentFiles().SaveDocument(false, false),
                  DocumentFiles::SaveResult::Declined);
        ASSERT_EQ(app.dialogs.shown().size(), 1u);
        EXPECT_TRUE(app.dialogs.shown()[0].message.text.contains(k.name));
        EXPECT_EQ(readAll(path), k.bytes);
        EXPECT_TRUE(w->state().Change);

        app.dialogs.queueAnswer(DialogAnswer::Yes);
        EXPECT_EQ(w->documentFiles().SaveDocument(false, false), DocumentFiles::SaveResult::Saved);
        EXPECT_TRUE(readAll(path).contains("more"));
        type(*w, " again");
        app.dialogs.clearShown();
        EXPECT_EQ(w->documentFiles().SaveDocument(false, false), DocumentFiles::SaveResult::Saved);
        EXPECT_TRUE(app.dialogs.shown().empty());
    }
}

TEST(Ind1st, CountsTheSpacesOfTheLastParagraph)
{
    EXPECT_EQ(DocumentFiles::countInd1st("first\n   last line."), 3);
    EXPECT_EQ(DocumentFiles::countInd1st("x  no break"), 2);
    EXPECT_EQ(DocumentFiles::countInd1st(""), 0);
}

} // namespace
