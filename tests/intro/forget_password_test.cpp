// Forgetting the password: only after the old one is typed (masked) and checked; a damaged
// file, which cannot be checked, only after a question that says so.
#include "intro_rig.h"

#include <QDir>
#include <QPushButton>

#include <gtest/gtest.h>

using qm::intro::IntroWindow;
using qm::lock::PasswordFileState;
using qm::platform::DialogAnswer;
using qm::platform::DialogButtons;
using qm::platform::ScriptedDialogs;
using qmtest::IntroRig;

namespace {

void writeOld(IntroRig& rig, const QString& password)
{
    ASSERT_TRUE(QDir().mkpath(rig.paths.userFiles()));
    ASSERT_TRUE(qm::lock::writePasswordFile(rig.passwordFile(), password));
}

TEST(ForgetPassword, TheRightOldPasswordDeletesTheFileAWrongOneChangesNothing)
{
    IntroRig rig;
    writeOld(rig, QStringLiteral("Owl 7"));
    const QByteArray before = qmtest::readFile(rig.passwordFile());
    IntroWindow& w = rig.open();
    ASSERT_TRUE(w.cmdForget().isVisible());

    // Wrong (the case differs), then cancelled: the file stays.
    rig.dialogs.queueInput(QStringLiteral("owl 7"));
    QTest::mouseClick(&w.cmdForget(), Qt::LeftButton);
    ASSERT_EQ(rig.dialogs.shown().size(), 2u);
    const auto& ask = rig.dialogs.shown()[0];
    EXPECT_EQ(ask.kind, ScriptedDialogs::Shown::Kind::Input);
    EXPECT_EQ(ask.input.prompt, "Please type the old password");
    EXPECT_TRUE(ask.input.masked);
    EXPECT_EQ(rig.dialogs.shown()[1].message.text,
              "That is not the password.\nNothing has changed.");
    EXPECT_EQ(qmtest::readFile(rig.passwordFile()), before);
    EXPECT_TRUE(w.cmdForget().isVisible());

    rig.dialogs.clearShown();
    rig.dialogs.queueInput(std::nullopt);
    QTest::mouseClick(&w.cmdForget(), Qt::LeftButton);
    EXPECT_EQ(rig.dialogs.shown().size(), 1u);
    EXPECT_EQ(qmtest::readFile(rig.passwordFile()), before);

    // Right: the file goes, and so does the button.
    rig.dialogs.clearShown();
    rig.dialogs.queueInput(QStringLiteral("Owl 7"));
    QTest::mouseClick(&w.cmdForget(), Qt::LeftButton);
    EXPECT_FALSE(QFile::exists(rig.passwordFile()));
    ASSERT_EQ(rig.dialogs.shown().size(), 2u);
    EXPECT_TRUE(rig.dialogs.shown()[1].message.text.startsWith("The password is forgotten.\n"));
    EXPECT_FALSE(w.cmdForget().isVisible());
    EXPECT_EQ(QApplication::focusWidget(), &w.Text1());
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(rig.started.isEmpty());
}

// A file that is empty, cut short or garbage cannot be checked: the teacher is told so and
// asked before it is deleted. OK can still replace it with a new password.
TEST(ForgetPassword, ADamagedFileIsDeletedOnlyAfterAQuestion)
{
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"empty", ""},
        {"cut short", "pbkdf2-sha256:26000:c2FsdHNhbHRzYWx0c2E="},
        {"garbage", QByteArray("\x00\xff\x13 not a password file\r\n", 27)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        IntroRig rig;
        ASSERT_TRUE(QDir().mkpath(rig.paths.userFiles()));
        ASSERT_TRUE(qmtest::writeFile(rig.passwordFile(), c.bytes));
        ASSERT_EQ(rig.stored().state, PasswordFileState::Damaged);
        IntroWindow& w = rig.open();
        ASSERT_TRUE(w.cmdForget().isVisible());

        rig.dialogs.queueAnswer(DialogAnswer::No);
        QTest::mouseClick(&w.cmdForget(), Qt::LeftButton);
        ASSERT_EQ(rig.dialogs.shown().size(), 1u);
        const auto& question = rig.dialogs.shown()[0].message;
        EXPECT_TRUE(question.text.startsWith("The password file is damaged, so the old password "
                                             "cannot be checked."));
        EXPECT_EQ(question.buttons, DialogButtons::YesNo);
        EXPECT_EQ(question.defaultAnswer, DialogAnswer::No);
        EXPECT_TRUE(QFile::exists(rig.passwordFile()));

        rig.dialogs.clearShown();
        rig.dialogs.queueAnswer(DialogAnswer::Yes);
        QTest::mouseClick(&w.cmdForget(), Qt::LeftButton);
        EXPECT_FALSE(QFile::exists(rig.passwordFile()));
        EXPECT_FALSE(w.cmdForget().isVisible());
        ASSERT_EQ(rig.dialogs.shown().size(), 2u);
        EXPECT_TRUE(rig.dialogs.shown()[1].message.text.startsWith(
            "The damaged password file is deleted.\n"));

        // And once more damaged: OK writes a sound one over it.
        ASSERT_TRUE(qmtest::writeFile(rig.passwordFile(), c.bytes));
        rig.setPassword(QStringLiteral("owl"));
        EXPECT_TRUE(rig.stored().password.matches(QStringLiteral("owl")));
    }
}

} // namespace
