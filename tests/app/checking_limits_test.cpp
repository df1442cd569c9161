// The checker at its limits in the whole window: past a hundred open mistakes, answered from
// the keyboard in a real box, every key still reaches the page.
#include "app/app_services.h"
#include "platform/dialogs.h"
#include "platform/rich_text/rich_text_control.h"
#include "started_app.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTimer>

using qm::app::MainWindow;

namespace {

// The window with the boxes a writer sees, answered by the writer's next key.
struct WindowWithRealBoxes {
    qm::platform::QtDialogs boxes; // outlives the window that shows them
    qmtest::StartedApp app;
    QStringList told; // the text of each box, in order

    MainWindow& start(Qt::Key answer)
    {
        app.start(); // the first run, with its questions scripted
        app.window.reset();
        app.services = std::make_unique<qm::app::AppServices>(qm::app::AppServices{
            app.paths, *app.settings, boxes, *app.desktop,
            QStringLiteral("/opt/Quill mate/bin/quillmate"), nullptr, nullptr});
        app.window = std::make_unique<MainWindow>(*app.services);
        boxes.setParent(app.window.get());
        // The key goes where the keyboard is in the box: its default button.
        QObject::connect(&writer_, &QTimer::timeout, [this, answer] {
            QWidget* box = QApplication::activeModalWidget();
            if (!box)
                return;
            const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            told << (label ? label->text() : box->windowTitle());
            QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, answer);
        });
        writer_.start(0);
        app.window->FormLoad(QString());
        return *app.window;
    }

private:
    QTimer writer_;
};

// The hundred-and-first mistake: the box comes once and the next space closes it. From then
// on every key reaches the page, and a word that goes unchecked only beeps.
TEST(CheckingLimits, PastAHundredMistakesEveryKeyReachesThePage)
{
    WindowWithRealBoxes real;
    MainWindow& w = real.start(Qt::Key_Space);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.RTB()->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), w.RTB());
    real.told.clear();
    w.state().WordTot = 100; // a hundred mistakes not yet dealt with
    w.state().WordNum = 100;

    QTest::keyClicks(w.RTB(), "teh ");
    EXPECT_EQ(real.told, QStringList{"Too many mistakes - Please correct some!"});
    QTest::keyClicks(w.RTB(), "The children play wrod and ");
    EXPECT_EQ(w.RTB()->Text().toStdString(), "teh The children play wrod and ");
    EXPECT_EQ(real.told.size(), 1);
    EXPECT_EQ(w.state().WordTot, 100);
    // And the window has the keyboard again, in the page.
    EXPECT_TRUE(QTest::qWaitFor([&] { return w.isActiveWindow(); }, 5000));
    EXPECT_EQ(QApplication::focusWidget(), w.RTB());
}

} // namespace
