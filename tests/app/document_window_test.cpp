// What the window does with documents: what it opens at start (a named file, a back-up found),
// closing it, its keys and its "saved" badge. The documents' own logic is tested in
// tests/documents on a rig without the window.
#include "documents/auto_backup.h"
#include "documents/document_files.h"
#include "documents/page_trailer.h"
#include "platform/rich_text/rich_text_control.h"
#include "started_app.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QGraphicsTextItem>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

using qm::app::MainWindow;
using qm::platform::DialogAnswer;
using qm::platform::FileAnswer;

using qm::documents::buildTrailer;
using qm::documents::DocumentFiles;

namespace {

using qmtest::StartedApp;

QByteArray readAll(const QString& path)
{
    return qmtest::readFile(path);
}

void writeAll(const QString& path, const QByteArray& bytes)
{
    ASSERT_TRUE(qmtest::writeFile(path, bytes));
}

void type(MainWindow& w, const QString& text)
{
    QTextCursor c = w.RTB()->textItem()->textCursor();
    c.movePosition(QTextCursor::End);
    c.insertText(text);
    w.RTB()->textItem()->setTextCursor(c);
}

struct DocumentWindow : ::testing::Test {
    StartedApp app;
    MainWindow* w = nullptr;
    QString docs;

    void SetUp() override
    {
        w = &app.start();
        app.dialogs.clearShown();
        docs = app.paths.documents();
    }
    FileAnswer file(const QString& name, int filter = 0)
    {
        return FileAnswer{docs + "/" + name, filter, {}};
    }
};

// A save shows the window's "saved" badge, with Timer2 running to hide it again.
TEST_F(DocumentWindow, ASaveShowsTheSavedBadge)
{
    type(*w, "Dear Sam");
    app.dialogs.queueFile(file("Letter.qmr"));
    EXPECT_EQ(w->documentFiles().SaveDocument(false, false), DocumentFiles::SaveResult::Saved);
    EXPECT_TRUE(w->fraSaved()->isVisible());
    EXPECT_TRUE(w->Timer2()->isActive());
}

// An interval of 0 read from the settings at start: no back-up is written, however many ticks.
TEST_F(DocumentWindow, AnIntervalOfZeroReadAtStartWritesNothing)
{
    app.settings->WriteSetting("AutoSave", "0");
    w = &app.start();
    EXPECT_FALSE(w->Timer1()->isActive());
    type(*w, "changed");
    w->state().Opus = docs + "/Zero.qmr";
    for (int i = 0; i < 10; ++i)
        w->autoBackup().tick();
    EXPECT_FALSE(QFile::exists(docs + "/Zero.wbk"));
}

// A back-up that cannot be read is put aside, not offered at every start; the document keeps a
// name, so Save and the timed back-up go on working.
TEST_F(DocumentWindow, AnUnreadableBackUpIsPutAsideAndWorkGoesOn)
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
TEST_F(DocumentWindow, ReopeningADocumentOffersItsNewerBackUp)
{
    for (const DialogAnswer answer : {DialogAnswer::Yes, DialogAnswer::No}) {
        SCOPED_TRACE(answer == DialogAnswer::Yes ? "Yes" : "No");
        writeAll(docs + "/Letter.qmr", "{\\rtf1\\ansi saved words}" +
                                           buildTrailer(11906, 16838, 567, 567, 1701, 1701, 0));
        {
            QFile f(docs + "/Letter.qmr");
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                                      QFileDevice::FileModificationTime));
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
        ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-7200),
                                  QFileDevice::FileModificationTime));
    }
    app.dialogs.clearShown();
    w = &app.start(docs + "/Letter.qmr");
    EXPECT_TRUE(app.dialogs.shown().empty());
    EXPECT_EQ(w->RTB()->Text(), "saved words");
}

// A file named at start that does not exist yet, or is empty, is a new document under that
// name, saved (without the dialog) in the format its ending names.
TEST_F(DocumentWindow, AMissingOrEmptyFileNamedAtStartIsSavedInTheFormatOfItsEnding)
{
    struct Case {
        const char* name;
        bool exists;
        bool rich;
    };
    const Case cases[] = {
        {"New.qmr", false, true},  {"New.rtf", false, true},  {"New.txt", false, false},
        {"Empty.qmr", true, true}, {"Empty.rtf", true, true}, {"Empty.txt", true, false},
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

TEST_F(DocumentWindow, ClosingCancelKeepsTheWindowAndAnEmptyDocumentNeverAsks)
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

TEST_F(DocumentWindow, TwoEscapesInTheWindowReloadFromTheBackUpCopy)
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
TEST_F(DocumentWindow, ARecoveredBackUpSurvivesASecondCrash)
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

// Temporary files left by a save killed before its rename: at start (the Documents folder) and
// when a document is opened (its folder), ours older than the start are removed; a newer one
// (another run's save in progress) and every other file are kept.
TEST_F(DocumentWindow, StaleTemporaryFilesAreRemovedAtStartAndOnOpen)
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
TEST_F(DocumentWindow, ABackUpBesideADocumentNamedOutsideDocumentsIsOffered)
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
TEST_F(DocumentWindow, AtStartOnlyABackUpNewerThanItsDocumentIsOffered)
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

} // namespace
