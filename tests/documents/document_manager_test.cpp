// The document manager on its own: a document control, the page and document records, the real
// settings file and scripted dialogs; no window.
#include "documents_rig.h"

#include <gtest/gtest.h>

#include <QFile>

using qm::platform::FileAnswer;

using qm::documents::DocumentFiles;

namespace {

struct ManagerFixture : ::testing::Test {
    qmtest::DocumentsRig rig;
    qm::documents::DocumentManager* manager = rig.manager.get();
    qm::platform::RichTextControl& rtb = *rig.rtb;
    qmtest::DocumentSlices& document = rig.state;
    qm::platform::ScriptedDialogs& dialogs = rig.dialogs;
    QString folder = rig.home.path();

    QByteArray read(const QString& name) const
    {
        QFile f(folder + "/" + name);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(ManagerFixture, SaveSaveAsAndAutoSaveAreTheirOwnOperations)
{
    rtb.setText("Dear Sam");
    document.Opus = folder + "/Letter.txt";
    document.Change = true;
    EXPECT_EQ(manager->save(), DocumentFiles::SaveResult::Saved);
    EXPECT_EQ(read("Letter.txt"), "Dear Sam");
    EXPECT_FALSE(document.Change);
    EXPECT_EQ(manager->save(), DocumentFiles::SaveResult::NothingToSave);

    // The timed save writes the back-up beside the document, not the document.
    rtb.setText("Dear Sam, hello");
    document.Change = true;
    EXPECT_EQ(manager->autoSave(), DocumentFiles::SaveResult::Saved);
    EXPECT_EQ(read("Letter.txt"), "Dear Sam");
    EXPECT_TRUE(read("Letter.wbk").startsWith("Dear Sam, hello"));

    // Save As asks for the name and writes there (as text, the third file type; the document
    // is plain text already, so nothing is asked about formatting).
    dialogs.queueFile(FileAnswer{folder + "/Copy", 2, {}});
    EXPECT_EQ(manager->saveAs(), DocumentFiles::SaveResult::Saved);
    EXPECT_TRUE(dialogs.messageTexts().isEmpty());
    EXPECT_EQ(read("Copy.txt"), "Dear Sam, hello");
    EXPECT_EQ(document.Opus, folder + "/Copy.txt");
    EXPECT_TRUE(rig.window.windowTitle().contains("Copy.txt"));
}

TEST_F(ManagerFixture, NewEmptiesTheDocumentAndNamesItUntitled)
{
    rtb.setText("old words");
    document.Opus = folder + "/Old.txt";
    document.Change = false; // as it was opened: nothing to ask about
    EXPECT_TRUE(manager->newDocument());
    EXPECT_EQ(rtb.Text(), "");
    EXPECT_EQ(document.Opus, rig.untitled());
    EXPECT_FALSE(document.Change);
}

} // namespace
