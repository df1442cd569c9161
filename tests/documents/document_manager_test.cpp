// The document manager on its own: a document control, the page and document records, the real
// settings file and scripted dialogs; no window.
#include "documents/document_manager.h"
#include "platform/dialogs.h"
#include "platform/rich_text/rich_text_control.h"
#include "platform/settings_backend.h"
#include "platform/settings_store.h"
#include "platform/speaker.h"
#include "platform/spoken_prompts.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTimer>

using qm::platform::FileAnswer;
using qm::platform::RichTextControl;
using qm::platform::ScriptedDialogs;
using qm::platform::SettingsBackend;
using qm::platform::SettingsStore;
using qm::platform::Speaker;
using qm::platform::SpokenPrompts;

using qm::documents::DocumentFiles;
using qm::documents::DocumentHost;

namespace {

using qm::documents::DocumentManager;

class Quiet : public Speaker {
public:
    void Speak(const QString&) override {}
    void StopSpeech() override {}
};

struct ManagerFixture : ::testing::Test {
    qmtest::TempHome home;
    SettingsBackend backend{home.path() + "/Quillmate.conf"};
    ScriptedDialogs dialogs;
    SettingsStore settings{backend, dialogs, nullptr};
    Quiet speaker;
    bool fullH = false, hhide = false;
    SpokenPrompts prompts{dialogs, speaker, fullH, hhide};
    RichTextControl rtb;
    QTimer timer1;
    qm::documents::DocumentState document;
    qm::printing::PageState page;
    QString captions;
    std::unique_ptr<DocumentManager> manager;

    void SetUp() override
    {
        DocumentHost host;
        host.setCaption = [this](const QString& c) { captions += c + "\n"; };
        manager = std::make_unique<DocumentManager>(document, page, rtb, settings, prompts,
                                                    home.path() + "/Untitled.qmr", host, timer1);
    }
    QByteArray read(const QString& name) const
    {
        QFile f(home.path() + "/" + name);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(ManagerFixture, SaveSaveAsAndAutoSaveAreTheirOwnOperations)
{
    rtb.setText("Dear Sam");
    document.Opus = home.path() + "/Letter.txt";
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
    dialogs.queueFile(FileAnswer{home.path() + "/Copy", 2, {}});
    EXPECT_EQ(manager->saveAs(), DocumentFiles::SaveResult::Saved);
    EXPECT_TRUE(dialogs.messageTexts().isEmpty());
    EXPECT_EQ(read("Copy.txt"), "Dear Sam, hello");
    EXPECT_EQ(document.Opus, home.path() + "/Copy.txt");
    EXPECT_TRUE(captions.contains("Copy.txt"));
}

TEST_F(ManagerFixture, NewEmptiesTheDocumentAndNamesItUntitled)
{
    rtb.setText("old words");
    document.Opus = home.path() + "/Old.txt";
    EXPECT_TRUE(manager->newDocument());
    EXPECT_EQ(rtb.Text(), "");
    EXPECT_EQ(document.Opus, home.path() + "/Untitled.qmr");
    EXPECT_FALSE(document.Change);
}

} // namespace
