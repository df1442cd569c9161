// The teacher's rows of the edit panel and the password box, on a small window of their own
// with a real password file.
#include "lock/password_file.h"
#include "lock/special_features.h"
#include "platform/dialogs.h"

#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace qm::lock;
using qm::platform::ScriptedDialogs;

namespace {

struct LockRig {
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("Pp.qms"));
    QWidget form;
    QFrame* fraEdit = new QFrame(&form);
    QWidget* everyday = new QWidget(fraEdit);
    QWidget* special = new QWidget(fraEdit);
    QPushButton* exitProg = new QPushButton(QStringLiteral("Exit\nprog"), fraEdit);
    ScriptedDialogs dialogs;
    SpecialFeatures lock{{form, *fraEdit, *everyday, *special, *exitProg, dialogs, path}};

    LockRig()
    {
        auto* layout = new QVBoxLayout(fraEdit);
        layout->addWidget(exitProg);
        layout->addWidget(&lock.cmdEdAd());
        layout->addWidget(everyday);
        layout->addWidget(special);
        form.resize(600, 400);
        form.show();
        fraEdit->show();
    }
    // What shows, as the panel's height names it.
    PanelRows shown() const
    {
        if (special->isVisible())
            return PanelRows::Unlocked;
        return everyday->isVisible() ? PanelRows::Open : PanelRows::Locked;
    }
    void type(const QString& text) { QTest::keyClicks(&lock.txtPass(), text); }
};

} // namespace

TEST(SpecialFeatures, WithoutAPasswordFileTheEverydayRowShowsAndTheButtonNever)
{
    LockRig r;
    r.lock.start();
    EXPECT_EQ(r.lock.rows(), PanelRows::Open);
    EXPECT_EQ(r.shown(), PanelRows::Open);
    EXPECT_FALSE(r.lock.cmdEdAd().isVisible());
    EXPECT_TRUE(r.exitProg->isVisible());
    EXPECT_EQ(panelHeightTwips(PanelRows::Locked), 3336);
    EXPECT_EQ(panelHeightTwips(PanelRows::Open), 3828);
    EXPECT_EQ(panelHeightTwips(PanelRows::Unlocked), 4896);
}

// The rows open as soon as the typed text is the password: no Enter needed; Enter before
// then is Cancel. Another command closes them again.
TEST(SpecialFeatures, ThePasswordOpensTheRowsAsSoonAsItIsTyped)
{
    LockRig r;
    ASSERT_TRUE(writePasswordFile(r.path, QStringLiteral("owl")));
    r.lock.start();
    EXPECT_EQ(r.shown(), PanelRows::Locked);
    EXPECT_TRUE(r.lock.cmdEdAd().isVisible());
    EXPECT_FALSE(r.exitProg->isVisible());

    r.lock.cmdEdAd().click();
    ASSERT_TRUE(r.lock.fraPass().isVisible());
    EXPECT_EQ(r.lock.txtPass().echoMode(), QLineEdit::Password);
    EXPECT_EQ(r.lock.fraPass().y(), r.fraEdit->y() + r.fraEdit->height());
    r.type(QStringLiteral("ow"));
    QTest::keyClick(&r.lock.txtPass(), Qt::Key_Return);
    EXPECT_FALSE(r.lock.fraPass().isVisible());
    EXPECT_EQ(r.shown(), PanelRows::Locked);

    r.lock.cmdEdAd().click();
    EXPECT_TRUE(r.lock.txtPass().text().isEmpty());
    r.type(QStringLiteral("owl"));
    EXPECT_FALSE(r.lock.fraPass().isVisible());
    EXPECT_EQ(r.shown(), PanelRows::Unlocked);
    EXPECT_FALSE(r.lock.cmdEdAd().isVisible());
    EXPECT_TRUE(r.exitProg->isVisible());
    EXPECT_TRUE(r.dialogs.shown().empty());

    r.lock.closeSpecialRows();
    EXPECT_EQ(r.shown(), PanelRows::Locked);

    // The hide button closes the rows and the panel.
    r.lock.cmdEdAd().click();
    r.type(QStringLiteral("owl"));
    r.lock.cmdAd2().click();
    EXPECT_EQ(r.lock.rows(), PanelRows::Locked);
    EXPECT_FALSE(r.fraEdit->isVisible());
}

TEST(SpecialFeatures, AnEmptyPasswordOpensAtOnceAndEscapeCancels)
{
    LockRig r;
    ASSERT_TRUE(writePasswordFile(r.path, QString()));
    r.lock.start();
    r.lock.cmdEdAd().click();
    EXPECT_FALSE(r.lock.fraPass().isVisible());
    EXPECT_EQ(r.shown(), PanelRows::Unlocked);

    ASSERT_TRUE(writePasswordFile(r.path, QStringLiteral("owl")));
    r.lock.closeSpecialRows();
    r.lock.cmdEdAd().click();
    r.type(QStringLiteral("o"));
    QTest::keyClick(&r.lock.txtPass(), Qt::Key_Escape);
    EXPECT_FALSE(r.lock.fraPass().isVisible());
    EXPECT_EQ(r.shown(), PanelRows::Locked);
}

// Changing: the old password twice, then the new one twice, all masked; the file then opens
// with the new one only.
TEST(SpecialFeatures, ChangingThePasswordAsksTheOldOneThenTheNewOneTwice)
{
    LockRig r;
    ASSERT_TRUE(writePasswordFile(r.path, QStringLiteral("owl")));
    r.lock.start();
    r.lock.cmdEdAd().click();
    r.type(QStringLiteral("owl"));
    ASSERT_EQ(r.shown(), PanelRows::Unlocked);

    r.lock.cmdAd1().click();
    EXPECT_EQ(r.lock.Label8().text(), QStringLiteral("Please type old password"));
    r.type(QStringLiteral("owl"));
    EXPECT_EQ(r.lock.Label8().text(), QStringLiteral("Please type it again..."));
    EXPECT_TRUE(r.lock.txtPass().text().isEmpty());
    r.type(QStringLiteral("owl"));
    EXPECT_EQ(r.lock.Label8().text(), QStringLiteral("Please type new password"));
    EXPECT_EQ(r.lock.cmdPass().text(), QStringLiteral("OK"));
    EXPECT_EQ(r.lock.txtPass().echoMode(), QLineEdit::Password);
    r.type(QStringLiteral("badger"));
    QTest::keyClick(&r.lock.txtPass(), Qt::Key_Return);
    EXPECT_TRUE(r.lock.fraPass().isVisible());
    r.type(QStringLiteral("badger"));
    QTest::keyClick(&r.lock.txtPass(), Qt::Key_Return);
    EXPECT_FALSE(r.lock.fraPass().isVisible());
    ASSERT_EQ(r.dialogs.messageTexts(),
              QStringList{QStringLiteral("Your new password is set.\nKeep a note of it.")});
    EXPECT_EQ(r.lock.Label8().text(), QStringLiteral("Please type your password"));
    EXPECT_EQ(r.lock.cmdPass().text(), QStringLiteral("Cancel"));

    const PasswordFile read = readPasswordFile(r.path);
    ASSERT_EQ(read.state, PasswordFileState::Read);
    EXPECT_TRUE(read.password.matches(QStringLiteral("badger")));
    EXPECT_FALSE(read.password.matches(QStringLiteral("owl")));

    // Two different new passwords change nothing.
    r.dialogs.clearShown();
    r.lock.cmdAd1().click();
    r.type(QStringLiteral("badger"));
    r.type(QStringLiteral("badger"));
    r.type(QStringLiteral("fox"));
    QTest::keyClick(&r.lock.txtPass(), Qt::Key_Return);
    r.type(QStringLiteral("fix"));
    QTest::keyClick(&r.lock.txtPass(), Qt::Key_Return);
    EXPECT_EQ(r.dialogs.messageTexts(),
              QStringList{QStringLiteral(
                  "The two passwords were not the same.\nThe password has not changed.")});
    EXPECT_TRUE(readPasswordFile(r.path).password.matches(QStringLiteral("badger")));
}

TEST(SpecialFeatures, AMissingFileIsSaidPlainly)
{
    LockRig r;
    ASSERT_TRUE(writePasswordFile(r.path, QStringLiteral("owl")));
    r.lock.start();
    ASSERT_TRUE(QFile::remove(r.path));
    r.lock.cmdEdAd().click();
    EXPECT_EQ(r.dialogs.messageTexts(), QStringList{QStringLiteral("Password not found")});
    EXPECT_EQ(r.shown(), PanelRows::Locked);
    EXPECT_FALSE(r.lock.fraPass().isVisible());
}

// What a writer can leave in the password file with the program alone (a document saved over
// it, an empty one, a few words) never opens the teacher's rows nor lets a new password be set
// without the old: the file is said to be damaged, with the teacher's way out, and the rows
// stay closed.
TEST(SpecialFeatures, ADamagedFileNeverUnlocks)
{
    const QByteArray damaged[] = {
        "",
        "scrambled\r\n",
        "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 my story\\par}",
        QByteArray("{\\rtf1\\ansi hello\\par}") +
            QByteArray("\0\0"
                       "11906 16838 567   567   1701  1701  0QMF\r\n",
                       44),
        "pbkdf2-sha256:4000:c2FsdA==\r\n",
    };
    for (const QByteArray& bytes : damaged) {
        SCOPED_TRACE(bytes.left(40).toStdString());
        LockRig r;
        {
            QFile f(r.path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        }
        r.lock.start();
        EXPECT_TRUE(r.lock.passwordInUse());
        EXPECT_EQ(r.shown(), PanelRows::Locked);
        EXPECT_TRUE(r.lock.cmdEdAd().isVisible());

        r.lock.cmdEdAd().click();
        ASSERT_EQ(r.dialogs.messageTexts().size(), 1);
        const QString said = r.dialogs.messageTexts().front();
        EXPECT_TRUE(said.startsWith(
            QStringLiteral("The password file is damaged, so the special features stay locked.")))
            << said.toStdString();
        EXPECT_TRUE(said.contains(QStringLiteral("quillmate-intro")));
        EXPECT_TRUE(said.contains(r.path));
        EXPECT_EQ(r.shown(), PanelRows::Locked);
        EXPECT_FALSE(r.lock.fraPass().isVisible());

        // "Change password" asks nothing and changes nothing either.
        r.dialogs.clearShown();
        r.lock.cmdAd1().click();
        EXPECT_FALSE(r.lock.fraPass().isVisible());
        EXPECT_EQ(r.dialogs.messageTexts().size(), 1);
        r.type(QStringLiteral("owl"));
        QTest::keyClick(&r.lock.txtPass(), Qt::Key_Return);
        EXPECT_EQ(r.shown(), PanelRows::Locked);
        QFile f(r.path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), bytes);
    }
}

// Damaged while the rows are open (the teacher typed the password, then the file was saved
// over): the old password cannot be checked, so no new one is taken.
TEST(SpecialFeatures, ChangingADamagedPasswordIsRefusedEvenWhenTheRowsAreOpen)
{
    LockRig r;
    ASSERT_TRUE(writePasswordFile(r.path, QStringLiteral("owl")));
    r.lock.start();
    r.lock.cmdEdAd().click();
    r.type(QStringLiteral("owl"));
    ASSERT_EQ(r.shown(), PanelRows::Unlocked);
    {
        QFile f(r.path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("my story\n");
    }
    r.lock.cmdAd1().click();
    EXPECT_FALSE(r.lock.fraPass().isVisible());
    ASSERT_EQ(r.dialogs.messageTexts().size(), 1);
    EXPECT_TRUE(r.dialogs.messageTexts().front().startsWith(
        QStringLiteral("The password file is damaged")));
    QFile f(r.path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("my story\n"));
}

// The file is its owner's alone: a new one, one written over an open file, and one left
// readable by an older version (made private at start).
TEST(SpecialFeatures, ThePasswordFileIsReadableByItsOwnerOnly)
{
    LockRig r;
    constexpr auto ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    ASSERT_TRUE(writePasswordFile(r.path, QStringLiteral("owl")));
    EXPECT_EQ(QFileInfo(r.path).permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
              ownerOnly);
    ASSERT_TRUE(QFile::setPermissions(r.path, ownerOnly | QFileDevice::ReadGroup |
                                                  QFileDevice::ReadOther |
                                                  QFileDevice::WriteOther));
    ASSERT_TRUE(writePasswordFile(r.path, QStringLiteral("owl")));
    EXPECT_EQ(QFileInfo(r.path).permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
              ownerOnly);

    ASSERT_TRUE(
        QFile::setPermissions(r.path, ownerOnly | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    r.lock.start();
    EXPECT_EQ(QFileInfo(r.path).permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
              ownerOnly);
    EXPECT_TRUE(readPasswordFile(r.path).password.matches(QStringLiteral("owl")));
}
