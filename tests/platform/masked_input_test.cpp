// An input box for a password shows "*" for what is typed and hands back the text as typed.
#include "platform/dialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QWidget>

namespace {

// The same box is asked for both masked and plain, checking that the mask only changes what is
// shown.
TEST(InputBox, APasswordIsMaskedAndComesBackAsTyped)
{
    for (bool masked : {true, false}) {
        SCOPED_TRACE(masked ? "masked" : "plain");
        QWidget window;
        window.resize(400, 300);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        qm::platform::QtDialogs boxes(&window);
        // NoEcho matches neither expected mode, so a box that is never reached fails the echo
        // check.
        QLineEdit::EchoMode echo = QLineEdit::NoEcho;
        QString shown;
        QTimer typist;
        QObject::connect(&typist, &QTimer::timeout, [&] {
            auto* line = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            // The typist waits until a modal box is up and its line edit has the keyboard.
            if (!QApplication::activeModalWidget() || !line)
                return;
            typist.stop();
            echo = line->echoMode();
            // A leading space is typed to check that the text comes back exactly, not trimmed.
            QTest::keyClicks(line, " Owl 7");
            // Six characters are typed, so a masked box shows six stars; Return then accepts the
            // box.
            shown = line->displayText();
            QTest::keyClick(line, Qt::Key_Return);
        });
        typist.start(0);
        qm::platform::InputRequest ask;
        ask.prompt = QStringLiteral("Please type the old password");
        ask.masked = masked;
        EXPECT_EQ(boxes.input(ask), std::optional<QString>(QStringLiteral(" Owl 7")));
        EXPECT_EQ(echo, masked ? QLineEdit::Password : QLineEdit::Normal);
        EXPECT_EQ(shown, masked ? QStringLiteral("******") : QStringLiteral(" Owl 7"));
    }
}

} // namespace
