// Buttons that say what they do while full help is on.
#include "help/button_tips.h"

#include "noted_speaker.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <QTimer>
#include <QWidget>

namespace {

using qmtest::NotedSpeaker;

// The fields come before tips, which is built from them. Tests change FullH after tips exists and
// read Hhide and KpWord back here, so they expect tips to see the fields, not a snapshot.
struct TipsRig : ::testing::Test {
    bool FullH = true;
    bool Hhide = false;
    QString KpWord;
    NotedSpeaker speaker;
    QWidget panel;
    // Owned by panel through their Qt parent.
    QPushButton* saveAs = new QPushButton("Save\nfile as", &panel);
    QPushButton* autoBack = new QPushButton("AutoBack\n5min", &panel);
    qm::help::ButtonTips tips{{FullH, Hhide, KpWord, speaker}};

    TipsRig()
    {
        // autoBack is added without its own words, so its tool tip is what gets spoken.
        autoBack->setToolTip("Save your work at regular intervals.");
        tips.add(saveAs, "Save the file as?");
        tips.add(autoBack);
        panel.show();
    }
};

// Resting twice on one button speaks once. KpWord gets the caption with its newline turned into a
// space. Three descriptions mean three stops.
TEST_F(TipsRig, RestingSpeaksOnceAndAgainAfterAnotherButton)
{
    tips.rested(saveAs);
    tips.rested(saveAs); // still resting there
    EXPECT_EQ(speaker.said, QStringList{"Save the file as?"});
    EXPECT_EQ(KpWord, "Save file as");
    EXPECT_TRUE(Hhide);
    tips.rested(autoBack); // a button without its own words says its tool tip
    tips.rested(saveAs);
    EXPECT_EQ(speaker.said,
              QStringList({"Save the file as?", "Save your work at regular intervals.",
                           "Save the file as?"}));
    EXPECT_EQ(speaker.stops, 3); // each description cuts off the one before
}

// singleShot(0) fires inside box.exec()'s event loop, so rested runs while the modal box is up,
// and accept() then ends exec.
TEST_F(TipsRig, SilentWithFullHelpOffOrWhileABoxIsUp)
{
    FullH = false;
    tips.rested(saveAs);
    EXPECT_TRUE(speaker.said.isEmpty());

    FullH = true;
    QMessageBox box(QMessageBox::Information, "Saved", "Saved", QMessageBox::Ok, &panel);
    QTimer::singleShot(0, [&] {
        tips.rested(saveAs);
        box.accept();
    });
    box.exec();
    EXPECT_TRUE(speaker.said.isEmpty());
}

TEST_F(TipsRig, APointerThatComesToRestIsDescribedAndOneThatLeavesIsNot)
{
    // A delay of 0 lets one processEvents fire the rest timer.
    tips.setRestDelay(0);
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(saveAs, &enter);
    QApplication::processEvents(); // the rest delay runs out
    EXPECT_EQ(speaker.said, QStringList{"Save the file as?"});

    QApplication::sendEvent(autoBack, &enter);
    QEvent leave(QEvent::Leave);
    // Leave comes before the timer can fire, so autoBack is never described.
    QApplication::sendEvent(autoBack, &leave); // gone before resting
    QApplication::processEvents();
    EXPECT_EQ(speaker.said.size(), 1);
}

} // namespace
