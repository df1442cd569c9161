// The teacher's rows of the edit panel and the password box, on a small window of their own
// with a real password file.
#include "lock/password_file.h"
#include "lock/special_features.h"
#include "platform/dialogs.h"

#include <QFile>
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

TEST(SpecialFeatures, AMissingOrDamagedFileIsSaidPlainly)
{
    LockRig r;
    ASSERT_TRUE(writePasswordFile(r.path, QStringLiteral("owl")));
    r.lock.start();
    ASSERT_TRUE(QFile::remove(r.path));
    r.lock.cmdEdAd().click();
    EXPECT_EQ(r.dialogs.messageTexts(), QStringList{QStringLiteral("Password not found")});
    EXPECT_EQ(r.shown(), PanelRows::Locked);
    EXPECT_FALSE(r.lock.fraPass().isVisible());

    // A damaged file is no stronger than a deleted one: the rows open and a new password can
    // be set without the old.
    {
        QFile f(r.path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("scrambled\r\n");
    }
    r.dialogs.clearShown();
    r.lock.cmdEdAd().click();
    ASSERT_EQ(r.dialogs.shown().size(), 1u);
    EXPECT_TRUE(r.dialogs.messageTexts().front().startsWith(
        QStringLiteral("The password file is damaged")));
    EXPECT_EQ(r.shown(), PanelRows::Unlocked);
    r.lock.cmdAd1().click();
    EXPECT_EQ(r.lock.Label8().text(), QStringLiteral("Please type new password"));
    r.type(QStringLiteral("owl"));
    QTest::keyClick(&r.lock.txtPass(), Qt::Key_Return);
    r.type(QStringLiteral("owl"));
    QTest::keyClick(&r.lock.txtPass(), Qt::Key_Return);
    EXPECT_TRUE(readPasswordFile(r.path).password.matches(QStringLiteral("owl")));
}
