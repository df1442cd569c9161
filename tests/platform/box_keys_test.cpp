// A writer still typing when a box comes up: the letters of their words never answer it, while
// Enter, Space, Alt with a button's letter and Escape still do.
#include "platform/dialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>

using qm::platform::DialogAnswer;
using qm::platform::DialogButtons;
using qm::platform::DialogIcon;
using qm::platform::MessageRequest;

namespace {

// Asks a Yes/No question and, once it is up with the keyboard in it, types `keys` into it.
// Returns the answer, and in `stillUp` whether the box was still up after `typed` ran.
DialogAnswer askAndType(const MessageRequest& q, const std::function<void(QWidget*)>& typed,
                        const std::function<void(QWidget*)>& answer, bool& stillUp)
{
    QWidget window;
    window.resize(400, 300);
    window.show();
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    qm::platform::QtDialogs boxes(&window);
    QTimer writer;
    stillUp = false;
    QObject::connect(&writer, &QTimer::timeout, [&] {
        QWidget* box = QApplication::activeModalWidget();
        QWidget* focus = QApplication::focusWidget();
        if (!box || !focus || focus->window() != box)
            return;
        writer.stop();
        typed(focus);
        stillUp = QApplication::activeModalWidget() == box && box->isVisible();
        if (stillUp)
            answer(QApplication::focusWidget());
    });
    writer.start(0);
    return boxes.message(q);
}

MessageRequest backupQuestion(DialogButtons buttons)
{
    MessageRequest q;
    q.title = QStringLiteral("Back-up File");
    q.text = QStringLiteral("Would you like to view this file?\nTo DELETE the file, click NO");
    q.buttons = buttons;
    return q;
}

TEST(BoxKeys, LettersTypedIntoABoxAnswerNothing)
{
    const auto typeWords = [](QWidget* focus) { QTest::keyClicks(focus, "noyesnyNY1"); };
    struct Case {
        const char* what;
        std::function<void(QWidget*)> answer;
        DialogAnswer expected;
    } cases[] = {
        {"Enter takes the default", [](QWidget* f) { QTest::keyClick(f, Qt::Key_Return); },
         DialogAnswer::Yes},
        {"Alt with the letter still answers",
         [](QWidget* f) { QTest::keyClick(f, Qt::Key_N, Qt::AltModifier); }, DialogAnswer::No},
        {"Escape is the box's closing answer",
         [](QWidget* f) { QTest::keyClick(f, Qt::Key_Escape); }, DialogAnswer::No},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bool stillUp = false;
        const DialogAnswer a =
            askAndType(backupQuestion(DialogButtons::YesNo), typeWords, c.answer, stillUp);
        EXPECT_TRUE(stillUp);
        EXPECT_EQ(a, c.expected);
    }
}

// A question whose No cannot be undone: Escape puts it off, only a chosen No answers No.
TEST(BoxKeys, EscapeOnlyPutsOffAQuestionThatCannotBeUndone)
{
    bool stillUp = false;
    const DialogAnswer escaped = askAndType(
        backupQuestion(DialogButtons::YesNoOrClose), [](QWidget*) {},
        [](QWidget* f) { QTest::keyClick(f, Qt::Key_Escape); }, stillUp);
    EXPECT_TRUE(stillUp);
    EXPECT_EQ(escaped, DialogAnswer::Cancel);

    const DialogAnswer clickedNo = askAndType(
        backupQuestion(DialogButtons::YesNoOrClose), [](QWidget*) {},
        [](QWidget* f) { QTest::keyClick(f, Qt::Key_N, Qt::AltModifier); }, stillUp);
    EXPECT_EQ(clickedNo, DialogAnswer::No);
}

} // namespace
