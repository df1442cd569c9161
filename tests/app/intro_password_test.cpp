// The two programs meet only in the password file: the one the introduction sets is the one
// that opens the main window's special features.
#include "intro/intro_window.h"
#include "lock/special_features.h"
#include "started_app.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using qm::app::MainWindow;
using qm::lock::PanelRows;

namespace {

TEST(IntroAndLock, ThePasswordTheIntroductionSetsOpensTheSpecialFeatures)
{
    qmtest::StartedApp app;
    QStringList started;
    {
        // On a user folder Quillmate has never used, as on a new machine.
        qm::intro::IntroWindow intro(qm::intro::introParts(
            app.paths, QStringLiteral(QM_BIN_DIR), app.dialogs, [&started](const QString& p) {
                started << p;
                return true;
            }));
        intro.show();
        for (int entry = 0; entry < 2; ++entry) {
            QTest::keyClicks(&intro.Text1(), QStringLiteral("Owl 7"));
            QTest::keyClick(&intro.Text1(), Qt::Key_Return);
        }
    }
    ASSERT_EQ(started, QStringList{QStringLiteral(QM_BIN_DIR "/quillmate")});

    MainWindow& w = app.start();
    w.show();
    QTest::mouseClick(w.findChild<QToolButton*>("cmdEdit"), Qt::LeftButton);
    auto* special = w.findChild<QPushButton*>("cmdEdAd");
    ASSERT_NE(special, nullptr);
    ASSERT_TRUE(special->isVisible());
    EXPECT_EQ(w.specialFeatures()->rows(), PanelRows::Locked);

    // A wrong password (the case differs) leaves the panel shut; Enter then is Cancel.
    QTest::mouseClick(special, Qt::LeftButton);
    auto* txtPass = w.findChild<QLineEdit*>("txtPass");
    ASSERT_TRUE(txtPass && txtPass->isVisible());
    QTest::keyClicks(txtPass, QStringLiteral("owl 7"));
    EXPECT_EQ(w.specialFeatures()->rows(), PanelRows::Locked);
    EXPECT_FALSE(w.findChild<QWidget*>("LabAddDep")->isVisible());
    QTest::keyClick(txtPass, Qt::Key_Return);
    EXPECT_FALSE(txtPass->isVisible());

    QTest::mouseClick(special, Qt::LeftButton);
    QTest::keyClicks(txtPass, QStringLiteral("Owl 7"));
    EXPECT_EQ(w.specialFeatures()->rows(), PanelRows::Unlocked);
    EXPECT_TRUE(w.findChild<QWidget*>("LabAddDep")->isVisible());
}

} // namespace
