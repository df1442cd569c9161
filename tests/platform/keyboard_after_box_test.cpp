// The keyboard after a box: the window and the control that had it get it back when the box
// closes, and a key the document control is given always reaches its text, even before the
// window is active again.
#include "platform/dialogs.h"
#include "platform/rich_text/rich_text_control.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>

using qm::platform::RichTextControl;

namespace {

// A window holding the document control, shown, active and typing in the control.
struct PageWindow {
    QWidget window;
    RichTextControl* rtb = nullptr;

    PageWindow()
    {
        auto* layout = new QVBoxLayout(&window);
        rtb = new RichTextControl(&window);
        layout->addWidget(rtb);
        window.resize(640, 400);
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        rtb->setFocus();
        EXPECT_EQ(QApplication::focusWidget(), rtb);
    }
};

// Another window took the keyboard and went away, and nothing made the page's window active
// again (as on a desktop without a window manager): what is typed still goes in.
TEST(KeyboardAfterABox, KeysGivenToTheControlReachItsText)
{
    PageWindow page;
    {
        QWidget other;
        other.resize(200, 100);
        other.show();
        other.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    }
    QTest::keyClicks(page.rtb, "The children play");
    EXPECT_EQ(page.rtb->Text().toStdString(), "The children play");
}

// Each kind of box, answered from the keyboard: when it closes, the page's window is active
// again and the control has the keyboard.
TEST(KeyboardAfterABox, EveryBoxHandsTheKeyboardBack)
{
    PageWindow page;
    qm::platform::QtDialogs boxes(&page.window);
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"message",
         [&] {
             boxes.message({QStringLiteral("Too many mistakes - Please correct some!"), QString(),
                            qm::platform::DialogButtons::Ok, qm::platform::DialogIcon::Critical,
                            std::nullopt});
         }},
        {"choice",
         [&] {
             boxes.choose({QStringLiteral("Which?"),
                           QStringLiteral("Choice"),
                           qm::platform::DialogIcon::Question,
                           {"One", "Two", "Three"}});
         }},
        {"input",
         [&] {
             boxes.input({QStringLiteral("Seconds"), QStringLiteral("Type delay"), QString()});
         }},
    };
    for (const auto& [kind, ask] : cases) {
        SCOPED_TRACE(kind);
        // The writer's next key answers the box, where its keyboard is.
        QTimer writer;
        int answered = 0;
        QObject::connect(&writer, &QTimer::timeout, [&] {
            QWidget* box = QApplication::activeModalWidget();
            QWidget* focus = QApplication::focusWidget();
            if (!box || !focus || focus->window() != box)
                return;
            ++answered;
            writer.stop();
            QTest::keyClick(focus, Qt::Key_Return);
        });
        writer.start(0);
        ask();
        EXPECT_EQ(answered, 1);
        EXPECT_TRUE(QTest::qWaitFor([&] { return page.window.isActiveWindow(); }, 5000));
        EXPECT_EQ(QApplication::focusWidget(), page.rtb);
    }
    QTest::keyClicks(page.rtb, "abc");
    EXPECT_EQ(page.rtb->Text().toStdString(), "abc");
}

} // namespace
