// The real three-answer box: its buttons stand in the order given and answer 3, 4 and 5;
// Escape closes it with 0. The scripted one answers from its queue and remembers the question.
#include "platform/dialogs.h"
#include "platform/svg_icon.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>

using qm::platform::ChoiceRequest;
using qm::platform::DialogIcon;
using qm::platform::QtDialogs;
using qm::platform::ScriptedDialogs;

namespace {

// Fields go in order: the text, the title, the icon and the three captions.
// ShowsTheTitleTextAndButtonsInTheOrderGiven checks that each lands in its place, and clickButton
// relies on the answers 3, 4 and 5 standing for these captions.
ChoiceRequest helpScope()
{
    return {"Turn off Full Help, Warnings or Both?",
            "Full Help Status",
            DialogIcon::Question,
            {"Full Help", "Warnings", "Both"}};
}

// Runs `act` on the box once it is up; returns what choose() returned.
int answerWith(const std::function<void(QWidget&)>& act, QStringList* captionsLeftToRight = nullptr,
               QString* title = nullptr, const QString& iconFolder = QString())
{
    // The box has no parent window here. An empty iconFolder, the default, is passed through as it
    // is.
    QtDialogs dialogs;
    dialogs.setIconFolder(iconFolder);
    QTimer poll;
    // choose() runs its own modal loop, so the box is only reachable from a timer firing inside
    // that loop. Until a modal widget is active, each tick does nothing.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* box = QApplication::activeModalWidget();
        if (!box)
            return;
        // The timer is stopped before anything is done to the box, so `act` runs once and a later
        // tick cannot act on whatever is modal next.
        poll.stop();
        if (title)
            *title = box->windowTitle();
        if (captionsLeftToRight) {
            auto buttons = box->findChildren<QPushButton*>();
            // findChildren gives no promise of on-screen order, so sorting by x gives the captions
            // left to right.
            std::sort(buttons.begin(), buttons.end(),
                      [](QPushButton* a, QPushButton* b) { return a->x() < b->x(); });
            for (QPushButton* b : buttons)
                *captionsLeftToRight << b->text();
        }
        act(*box);
    });
    // The timer is started before choose() so that its first tick falls inside the box's loop.
    poll.start(5);
    return dialogs.choose(helpScope());
}

void clickButton(QWidget& box, int result)
{
    // Buttons are found by object name, "choice" plus the answer: result 4 looks for "choice4".
    auto* button = box.findChild<QPushButton*>(QStringLiteral("choice%1").arg(result));
    // ASSERT_NE returns only from this helper; the calling test carries on without a click.
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
}

TEST(ChoiceBox, EachButtonAnswersItsNumberAndEscapeCloses)
{
    // Escape and closing the window both give 0, which no button answers.
    const std::pair<std::function<void(QWidget&)>, int> cases[] = {
        {[](QWidget& box) { clickButton(box, 3); }, 3},
        {[](QWidget& box) { clickButton(box, 4); }, 4},
        {[](QWidget& box) { clickButton(box, 5); }, 5},
        {[](QWidget& box) { QTest::keyClick(&box, Qt::Key_Escape); }, 0},
        {[](QWidget& box) { box.close(); }, 0},
        // The keyboard alone: Enter takes the first answer.
        {[](QWidget& box) { QTest::keyClick(&box, Qt::Key_Return); }, 3},
    };
    int i = 0;
    for (const auto& [act, expected] : cases) {
        EXPECT_EQ(answerWith(act), expected) << "case " << i;
        // Each case must leave no box behind, or the next case's poll would act on the old one.
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        ++i;
    }
}

TEST(ChoiceBox, ShowsTheTitleTextAndButtonsInTheOrderGiven)
{
    QStringList captions;
    QString title;
    QString text;
    answerWith(
        [&text](QWidget& box) {
            // If no label has this name, `text` stays empty and the check below fails.
            if (auto* label = box.findChild<QLabel*>(QStringLiteral("choiceText")))
                text = label->text();
            QTest::keyClick(&box, Qt::Key_Escape);
        },
        &captions, &title);
    EXPECT_EQ(captions, QStringList({"Full Help", "Warnings", "Both"}));
    EXPECT_EQ(title, "Full Help Status");
    EXPECT_EQ(text, "Turn off Full Help, Warnings or Both?");
}

// The program's own question icon, drawn sharp at the box's size; the style's without a folder.
TEST(ChoiceBox, ShowsTheProgramsOwnQuestionIcon)
{
    const QString folder = qmtest::buildShareDir() + QStringLiteral("/Gra");
    QImage shown;
    QSize logical;
    answerWith(
        [&](QWidget& box) {
            if (auto* icon = box.findChild<QLabel*>(QStringLiteral("choiceIcon"))) {
                // The logical size is what the pixmap shows before device pixel ratio, so the
                // program's own icon can be drawn at that size and scale 1.0 for comparison.
                shown = icon->pixmap().toImage();
                logical = icon->pixmap().deviceIndependentSize().toSize();
            }
            QTest::keyClick(&box, Qt::Key_Escape);
        },
        nullptr, nullptr, folder);
    ASSERT_FALSE(shown.isNull());
    const QPixmap own = qm::platform::svgPixmap(folder + "/box-question.svg", logical, 1.0);
    ASSERT_FALSE(own.isNull());
    // Both images are converted to one pixel format, so only the pixels are compared.
    EXPECT_EQ(shown.convertToFormat(QImage::Format_ARGB32),
              own.toImage().convertToFormat(QImage::Format_ARGB32));
}

TEST(ScriptedChoice, AnswersFromItsQueueAndAnUnscriptedBoxIsClosed)
{
    ScriptedDialogs dialogs;
    // One answer is queued, so only the first choose() is scripted.
    dialogs.queueChoice(4);
    EXPECT_EQ(dialogs.choose(helpScope()), 4);
    // With the queue empty, the answer is 0, the same as closing the real box.
    EXPECT_EQ(dialogs.choose(helpScope()), 0);
    // Both questions are recorded, the unscripted one too, in the order asked.
    ASSERT_EQ(dialogs.shown().size(), 2u);
    EXPECT_EQ(dialogs.shown()[0].kind, ScriptedDialogs::Shown::Kind::Choice);
    EXPECT_TRUE(dialogs.shown()[0].scripted);
    EXPECT_FALSE(dialogs.shown()[1].scripted);
    EXPECT_EQ(dialogs.shown()[0].choice.captions[2], "Both");
}

} // namespace
