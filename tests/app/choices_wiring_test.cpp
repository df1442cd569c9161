// The spelling choices in the whole window: the document commands wait while a box of theirs
// is up, and the window starts with their switches as the settings left them.
#include "assistant/depth_button.h"
#include "assistant/slot_label.h"
#include "lock/password_file.h"
#include "lock/special_features.h"
#include "choices_app.h"

#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <vector>

#include <gtest/gtest.h>

using qm::app::MainWindow;
using qm::platform::ScriptedDialogs;

using namespace qmtest;

namespace {

// The window's commands that save, open or replace the document: the toolbar's Save, Open and
// New, "Save file as" and Ctrl+S. Returns the dialogs they showed. The document counts as
// changed for the saving ones and as unchanged for the others, so New would empty it unasked.
std::vector<ScriptedDialogs::Shown> runDocumentCommands(ChoicesApp& a)
{
    a.app.dialogs.clearShown();
    a.state().Change = true;
    a.window->findChild<QToolButton*>(QStringLiteral("cmdSave"))->click();
    a.window->findChild<QPushButton*>(QStringLiteral("cmdEdSaveAs"))->click();
    QTest::keyClick(a.window, Qt::Key_S, Qt::ControlModifier);
    a.state().Change = false;
    a.window->findChild<QToolButton*>(QStringLiteral("cmdOpen"))->click();
    a.window->findChild<QToolButton*>(QStringLiteral("cmdNew"))->click();
    return a.app.dialogs.shown();
}

} // namespace

TEST(TypeYourWord, DocumentCommandsWaitForAnOpenBoxAndTheWordLandsWhereItWasChosen)
{
    ChoicesApp a;
    a.window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(a.window));
    enum class Box { Suggestions, WhatNow, TypeYourWord };
    const std::pair<Box, const char*> boxes[] = {
        {Box::Suggestions, "suggestions"}, {Box::WhatNow, "What Now?"}, {Box::TypeYourWord, "type your word"}};
    for (const auto& [box, name] : boxes) {
        a.reset();
        a.state().TypeIt = box == Box::TypeYourWord;
        a.setText(QStringLiteral("my skool bag"));
        a.mistake(QStringLiteral("skool"), {QStringLiteral("school")});
        a.openPanel(QStringLiteral("skool"));
        ASSERT_TRUE(a.panel().isUp()) << name;
        if (box == Box::WhatNow) {
            ChoicesApp::click(a.slot(2));
            ASSERT_TRUE(a.whatNow().isUp()) << name;
        }
        const auto tryCommands = [&a, name = name] {
            const auto shown = runDocumentCommands(a);
            EXPECT_TRUE(shown.empty()) << name << ": " << shown.size() << " dialogs";
            EXPECT_EQ(a.text(), QStringLiteral("my skool bag")) << name;
        };
        qm::assistant::TypeYourWordBox& typeBox = a.choices().typeBox();
        QObject context;
        QObject::connect(&typeBox, &qm::assistant::TypeYourWordBox::opened, &context, [&] {
            tryCommands();
            QTest::keyClicks(typeBox.txtType(), QStringLiteral("school"));
        });
        if (box == Box::WhatNow) {
            tryCommands();
            EXPECT_TRUE(a.whatNow().isUp()) << name;
            ChoicesApp::click(a.whatNow().choice(QStringLiteral("Image1"))); // back to the candidates
        } else if (box == Box::Suggestions) {
            tryCommands();
            EXPECT_TRUE(a.panel().isUp()) << name;
        }
        ASSERT_NE(a.slot(1), nullptr) << name;
        ChoicesApp::click(a.slot(1));
        EXPECT_FALSE(typeBox.isUp()) << name;
        EXPECT_EQ(a.text(), QStringLiteral("my school bag")) << name;
        EXPECT_EQ(a.state().Text1, QStringLiteral("*")) << name;

        // With no box waiting the commands run again.
        a.app.dialogs.clearShown();
        a.state().Change = true;
        QTest::keyClick(a.window, Qt::Key_S, Qt::ControlModifier);
        ASSERT_EQ(a.app.dialogs.shown().size(), 1u) << name;
        EXPECT_EQ(a.app.dialogs.shown()[0].kind, ScriptedDialogs::Shown::Kind::SaveFile) << name;
        const auto shown = runDocumentCommands(a);
        EXPECT_FALSE(shown.empty()) << name;
        EXPECT_EQ(a.text(), QString()) << name; // New, unasked: the document was saved or unchanged
    }
}

TEST(WhatNow, TheWindowStartsWithTheSwitchesAsTheSettingsLeftThem)
{
    StartedApp app;
    app.start(); // the first run writes the defaults
    app.settings->WriteSetting(QStringLiteral("PerDic"), QStringLiteral("True"));
    app.settings->WriteSetting(QStringLiteral("TypeIt"), QStringLiteral("True"));
    app.settings->WriteSetting(QStringLiteral("Depth"), QStringLiteral("35"));
    // The own-words switch is the teacher's: behind an (empty) password.
    ASSERT_TRUE(qm::lock::writePasswordFile(app.paths.userFiles() + "/Pp.qms", QString()));
    MainWindow& w = app.start();
    auto* choices = w.spellingChoices();
    ASSERT_NE(choices, nullptr);
    EXPECT_TRUE(choices->whatNow().choice(QStringLiteral("labLkAd"))->isEnabled());
    EXPECT_TRUE(choices->whatNow().choice(QStringLiteral("imgWhat3"))->isEnabled());
    // The switches sit on the edit panel; their captions are renewed when it opens.
    ASSERT_NE(w.fraEdit(), nullptr);
    w.fraEdit()->show();
    w.specialFeatures()->cmdEdAd().click();
    EXPECT_EQ(choices->labAddOwnD().text(), QStringLiteral("Personal dictionary - Yes"));
    EXPECT_EQ(choices->labAddType().text(), QStringLiteral("Retype is ON"));
    EXPECT_EQ(choices->depthButton().text(), QStringLiteral("Search depth 7"));
}

TEST(WhatNow, BestGuessFirstIsOnForANewWriterAndStaysAsTheWriterLeftIt)
{
    StartedApp app;
    app.start(); // the first run makes the folders
    // The switch is the teacher's: behind an (empty) password.
    ASSERT_TRUE(qm::lock::writePasswordFile(app.paths.userFiles() + "/Pp.qms", QString()));
    MainWindow& first = app.start();
    ASSERT_NE(first.spellingChoices(), nullptr);
    first.fraEdit()->show();
    first.specialFeatures()->cmdEdAd().click();
    EXPECT_EQ(first.spellingChoices()->labBestGuess().text(), QStringLiteral("Best guess first - Yes"));
    app.settings->WriteSetting(QStringLiteral("BestGuess"), QStringLiteral("False"));
    MainWindow& again = app.start();
    again.fraEdit()->show();
    again.specialFeatures()->cmdEdAd().click();
    EXPECT_EQ(again.spellingChoices()->labBestGuess().text(), QStringLiteral("Best guess first - No"));
}

TEST(WhatNow, HomophoneHintsAreOnForANewWriterAndTheTeachersSwitchIsKept)
{
    StartedApp app;
    app.start();
    ASSERT_TRUE(qm::lock::writePasswordFile(app.paths.userFiles() + "/Pp.qms", QString()));
    MainWindow& first = app.start();
    ASSERT_NE(first.spellingChoices(), nullptr);
    // The shipped hints are read at start.
    ASSERT_NE(first.state().hints, nullptr);
    EXPECT_EQ(first.state().hints->hint("their"), "belongs to them");
    EXPECT_TRUE(first.state().HomHints);
    first.fraEdit()->show();
    first.specialFeatures()->cmdEdAd().click();
    qm::assistant::SlotLabel& hints = first.spellingChoices()->labHomHints();
    EXPECT_EQ(hints.text(), QStringLiteral("Homophone hints - Yes"));
    QTest::mouseClick(&hints, Qt::LeftButton);
    EXPECT_EQ(hints.text(), QStringLiteral("Homophone hints - No"));
    EXPECT_EQ(app.setting("Hints"), "False");
    MainWindow& again = app.start();
    again.fraEdit()->show();
    again.specialFeatures()->cmdEdAd().click();
    EXPECT_EQ(again.spellingChoices()->labHomHints().text(), QStringLiteral("Homophone hints - No"));
}

TEST(WhatNow, TheOwnWordsSwitchReadsAFlagAsEveryOtherSettingIs)
{
    StartedApp app;
    app.start(); // the first run writes the defaults
    struct Case {
        const char* stored;
        bool on;
    } cases[] = {
        {"True", true}, {"true", true}, {"TRUE", true}, {"1", true}, {"-1", true},
        {"False", false}, {"false", false}, {"0", false}, {"", false},
    };
    // Without a password nobody can reach the switch, so adding is always allowed.
    const QString password = app.paths.userFiles() + "/Pp.qms";
    for (const bool locked : {false, true}) {
        if (locked) {
            ASSERT_TRUE(qm::lock::writePasswordFile(password, QStringLiteral("owl")));
        }
        for (const Case& c : cases) {
            app.settings->WriteSetting(QStringLiteral("PerDic"), QString::fromLatin1(c.stored));
            MainWindow& w = app.start();
            auto* choices = w.spellingChoices();
            ASSERT_NE(choices, nullptr);
            EXPECT_EQ(choices->whatNow().addingAllowed(), c.on || !locked) << c.stored;
            if (locked) {
                EXPECT_EQ(choices->whatNow().addingAllowed(),
                          app.settings->ReadFlag(QStringLiteral("PerDic")))
                    << c.stored;
            }
        }
    }
}

// With a slot of the suggestions panel holding the keyboard, Escape does what it does on the
// panel: the panel closes and, after the question when adding to the own words is allowed, the
// word is left in blue. The check is not cancelled.
TEST(Suggestions, EscapeWithTheKeyboardOnASlotRunsThePanelsChoices)
{
    ChoicesApp a;
    a.window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(a.window));
    for (const bool adding : {false, true}) {
        SCOPED_TRACE(adding);
        a.reset();
        if (a.whatNow().addingAllowed() != adding)
            a.choices().togglePersonalDictionary();
        a.setText(QStringLiteral("a qqzv b"));
        a.mistake(QStringLiteral("qqzv"), {QStringLiteral("quiz")});
        a.openPanel(QStringLiteral("qqzv"));
        a.panel().focusFirstChoice();
        QWidget* slot = QApplication::focusWidget();
        ASSERT_TRUE(slot && a.panel().isAncestorOf(slot));
        a.dialogs().clearShown();
        if (adding)
            a.dialogs().queueAnswer(qm::platform::DialogAnswer::No);

        QTest::keyClick(slot, Qt::Key_Escape);
        EXPECT_FALSE(a.panel().isUp());
        EXPECT_EQ(a.dialogs().shown().size(), adding ? 2u : 0u);
        EXPECT_EQ(a.colourOf(2), QColor(0, 0, 255));
        EXPECT_EQ(a.state().Text1, QStringLiteral("*"));
        EXPECT_FALSE(a.state().CancelCheck);
    }
}
