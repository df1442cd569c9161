// The real progress box: it waits for the work, and Escape stops the wait.
#include "platform/dialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QProgressDialog>
#include <QTest>
#include <QTimer>

using qm::platform::ProgressRequest;
using qm::platform::QtDialogs;

namespace {

TEST(ProgressBox, ReturnsWhenTheWorkIsDoneAndShowsHowFarItGot)
{
    QtDialogs dialogs;
    int asked = 0;
    int shownValue = -1;
    ProgressRequest request;
    request.title = "Open file";
    request.text = "Opening";
    // The box's value is read before returning 40, so it only shows 40 once an earlier call has
    // set it.
    request.percentDone = [&] {
        if (auto* box = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget()))
            shownValue = box->value();
        return 40;
    };
    // finished is true on the sixth call, which leaves room for percentDone to be asked more than
    // once before the wait ends.
    request.finished = [&] { return ++asked > 5; };
    EXPECT_TRUE(dialogs.waitWithProgress(request));
    EXPECT_EQ(shownValue, 40);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST(ProgressBox, EscapeCancels)
{
    QtDialogs dialogs;
    ProgressRequest request;
    request.title = "Open file";
    request.text = "Opening";
    request.percentDone = [] { return 10; };
    request.finished = [] { return false; }; // never: only Escape ends it
    QString seen;
    QTimer press;
    // Escape is sent once the box is up, and the title it showed is kept for the check.
    QObject::connect(&press, &QTimer::timeout, [&] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            seen = box->windowTitle();
            QTest::keyClick(box, Qt::Key_Escape);
            press.stop();
        }
    });
    press.start(10);
    // A wait stopped by Escape returns false and leaves no box open.
    EXPECT_FALSE(dialogs.waitWithProgress(request));
    EXPECT_EQ(seen, "Open file");
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

} // namespace
