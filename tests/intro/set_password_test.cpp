// Setting the password: typed twice and masked, written through the lock's own writer into the
// user folder, then Quillmate is started; every way it can go wrong leaves the old file.
#include "intro_rig.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

using qm::intro::IntroWindow;
using qm::lock::PasswordFileState;
using qm::platform::DialogButtons;
using qmtest::IntroRig;

namespace {

const QString kSet = QStringLiteral("Your password is set.\nPlease make a note of it NOW");

// Temporary files of the safe writer left in the folder.
QStringList leftovers(const QString& folder)
{
    return QDir(folder).entryList({QStringLiteral("*.qmtmp-*")},
                                  QDir::Files | QDir::Hidden | QDir::System);
}

// Written exactly as typed: blanks are kept and so is the case. The box it ends with does not
// show the password.
TEST(SetPassword, IsWrittenAsTypedAndQuillmateStarted)
{
    const QString cases[] = {QStringLiteral("a"), QStringLiteral(" owl "), QStringLiteral("Owl 7"),
                             QStringLiteral("Grüße ß")};
    for (const QString& password : cases) {
        SCOPED_TRACE(password.toStdString());
        IntroRig rig; // the user folder is not there yet: the introduction may come first
        IntroWindow& w = rig.open();
        rig.type(password);
        QTest::mouseClick(&w.Command1(), Qt::LeftButton);
        EXPECT_EQ(w.Label1().text(), "Type it again");
        EXPECT_FALSE(QFile::exists(rig.passwordFile()));
        rig.type(password);
        QTest::mouseClick(&w.Command1(), Qt::LeftButton);

        const qm::lock::PasswordFile stored = rig.stored();
        ASSERT_EQ(stored.state, PasswordFileState::Read);
        EXPECT_TRUE(stored.password.matches(password));
        if (password.trimmed() != password) {
            EXPECT_FALSE(stored.password.matches(password.trimmed()));
        }
        if (password.toLower() != password) {
            EXPECT_FALSE(stored.password.matches(password.toLower()));
        }
        if (password.size() > 3) {
            EXPECT_FALSE(qmtest::readFile(rig.passwordFile()).contains(password.toUtf8()));
        }
        EXPECT_EQ(w.Text1().text(), QString()); // not left in the box either

        ASSERT_EQ(rig.dialogs.shown().size(), 1u);
        const auto& box = rig.dialogs.shown().back().message;
        EXPECT_EQ(box.text, kSet);
        EXPECT_EQ(box.title, "Quillmate");
        EXPECT_EQ(box.buttons, DialogButtons::Ok);
        EXPECT_EQ(rig.started, QStringList{rig.mainProgram()});
        EXPECT_FALSE(w.isVisible());
    }
}

// Cancel keeps a password set before; OK on another run replaces it without asking for it.
TEST(SetPassword, CancelKeepsAnEarlierPasswordAndOkReplacesItWithoutAsking)
{
    IntroRig rig;
    rig.open();
    rig.setPassword(QStringLiteral("owl"));
    const QByteArray first = qmtest::readFile(rig.passwordFile());
    ASSERT_FALSE(first.isEmpty());

    IntroWindow& again = rig.open();
    rig.started.clear();
    rig.dialogs.clearShown();
    EXPECT_TRUE(again.cmdForget().isVisible());
    rig.type(QStringLiteral("bat"));
    QTest::mouseClick(&again.Command2(), Qt::LeftButton);
    EXPECT_EQ(qmtest::readFile(rig.passwordFile()), first);
    EXPECT_EQ(rig.started, QStringList{rig.mainProgram()});
    EXPECT_TRUE(rig.dialogs.shown().empty());
    EXPECT_FALSE(again.isVisible());

    rig.open();
    rig.started.clear();
    rig.setPassword(QStringLiteral("bat"));
    ASSERT_EQ(rig.stored().state, PasswordFileState::Read);
    EXPECT_TRUE(rig.stored().password.matches(QStringLiteral("bat")));
    EXPECT_FALSE(rig.stored().password.matches(QStringLiteral("owl")));
    ASSERT_EQ(rig.dialogs.shown().size(), 1u); // no question about the old one
    EXPECT_EQ(rig.dialogs.shown().back().message.text, kSet);
    EXPECT_EQ(rig.started, QStringList{rig.mainProgram()});
}

// OK with nothing typed, at either entry, only says so.
TEST(SetPassword, AnEmptyBoxOnlySaysToTypeOne)
{
    IntroRig rig;
    IntroWindow& w = rig.open();
    for (bool second : {false, true}) {
        SCOPED_TRACE(second ? "second entry" : "first entry");
        rig.dialogs.clearShown();
        if (second) {
            rig.type(QStringLiteral("owl"));
            rig.enter();
        }
        QTest::mouseClick(&w.Command1(), Qt::LeftButton);
        ASSERT_EQ(rig.dialogs.shown().size(), 1u);
        const auto& box = rig.dialogs.shown().back().message;
        EXPECT_EQ(box.text, "Please type a password - or click Cancel");
        EXPECT_EQ(box.title, "Quillmate");
        EXPECT_EQ(box.buttons, DialogButtons::Ok);
        EXPECT_EQ(w.Label1().text(), second ? "Type it again" : "Type password");
        EXPECT_TRUE(w.isVisible());
        EXPECT_FALSE(QFile::exists(rig.passwordFile()));
        EXPECT_TRUE(rig.started.isEmpty());
    }
}

// Two entries that differ say so, write nothing, and start again from the first.
TEST(SetPassword, TwoDifferentEntriesStartOver)
{
    IntroRig rig;
    IntroWindow& w = rig.open();
    rig.type(QStringLiteral("owl"));
    rig.enter();
    rig.type(QStringLiteral("Owl"));
    rig.enter();
    ASSERT_EQ(rig.dialogs.shown().size(), 1u);
    EXPECT_EQ(rig.dialogs.shown().back().message.text,
              "The two passwords were not the same.\nPlease type the password again, two times.");
    EXPECT_FALSE(QFile::exists(rig.passwordFile()));
    EXPECT_EQ(w.Label1().text(), "Type password");
    EXPECT_TRUE(w.Text1().text().isEmpty());
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(rig.started.isEmpty());

    rig.setPassword(QStringLiteral("Owl"));
    EXPECT_TRUE(rig.stored().password.matches(QStringLiteral("Owl")));
    EXPECT_EQ(rig.started, QStringList{rig.mainProgram()});
}

// A password that cannot be written is reported with the reason; nothing is started, the
// window stays for another try or Cancel, and no part of a file is left.
TEST(SetPassword, AFailedWriteIsReportedAndStartsNothing)
{
    const struct {
        const char* name;
        std::function<void(IntroRig&)> spoil;
        QString reason; // what the box says about it
    } cases[] = {
        {"Files is a file",
         [](IntroRig& r) {
             ASSERT_TRUE(QDir().mkpath(r.paths.userFolder));
             ASSERT_TRUE(qmtest::writeFile(r.paths.userFiles(), "not a folder"));
         },
         QStringLiteral("Files is a file, where a folder should be.")},
        {"Pp.qms is a folder", [](IntroRig& r) { ASSERT_TRUE(QDir().mkpath(r.passwordFile())); },
         QStringLiteral("Pp.qms is a folder.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        IntroRig rig;
        c.spoil(rig);
        IntroWindow& w = rig.open();
        rig.setPassword(QStringLiteral("owl"));
        ASSERT_EQ(rig.dialogs.shown().size(), 1u);
        const QString text = rig.dialogs.shown().back().message.text;
        EXPECT_TRUE(text.startsWith("The password could not be saved.\n")) << text.toStdString();
        EXPECT_TRUE(text.endsWith("Nothing has changed. Try again, or click Cancel."));
        EXPECT_TRUE(text.contains(c.reason)) << text.toStdString();
        EXPECT_EQ(rig.dialogs.shown().back().message.icon, qm::platform::DialogIcon::Warning);
        EXPECT_TRUE(rig.started.isEmpty());
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(w.Label1().text(), "Type password");
        EXPECT_NE(rig.stored().state, PasswordFileState::Read);
        if (QFileInfo(rig.paths.userFiles()).isDir()) {
            EXPECT_TRUE(leftovers(rig.paths.userFiles()).isEmpty());
        }

        // Cancel still goes on to Quillmate.
        QTest::mouseClick(&w.Command2(), Qt::LeftButton);
        EXPECT_EQ(rig.started, QStringList{rig.mainProgram()});
    }
}

TEST(SetPassword, AFullDiskKeepsTheEarlierPassword)
{
    qmtest::SmallDisk disk(64);
    if (!disk.mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here";
    IntroRig rig;
    rig.paths.userFolder = disk.path();
    ASSERT_TRUE(QDir().mkpath(rig.paths.userFiles()));
    ASSERT_TRUE(qm::lock::writePasswordFile(rig.passwordFile(), QStringLiteral("owl")));
    const QByteArray before = qmtest::readFile(rig.passwordFile());
    disk.fill();
    IntroWindow& w = rig.open();
    rig.setPassword(QStringLiteral("bat"));
    EXPECT_EQ(qmtest::readFile(rig.passwordFile()), before);
    EXPECT_TRUE(rig.stored().password.matches(QStringLiteral("owl")));
    ASSERT_FALSE(rig.dialogs.messageTexts().isEmpty());
    EXPECT_TRUE(rig.dialogs.messageTexts().back().startsWith("The password could not be saved."));
    EXPECT_TRUE(rig.started.isEmpty());
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(leftovers(rig.paths.userFiles()).isEmpty());
}

} // namespace
