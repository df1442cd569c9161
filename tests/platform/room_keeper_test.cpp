// Panels and boxes stay on the screen they are on: moved in when they stick out, made as large
// as the room when they are larger, their contents scrolling then.
#include "platform/dialogs.h"
#include "platform/room_keeper.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTest>
#include <QTimer>

using qm::platform::keepInRoom;
using qm::platform::QtDialogs;
using qm::platform::roomFor;
using qm::platform::RoomKeeper;

namespace {

QRect screenArea()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// A panel of many buttons laid out in a grid, larger than the window around it.
QFrame* gridPanel(QWidget* parent, int rows, int columns)
{
    auto* panel = new QFrame(parent);
    panel->setObjectName(QStringLiteral("panel"));
    auto* grid = new QGridLayout(panel);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            auto* b = new QPushButton(QStringLiteral("Button %1 %2").arg(r).arg(c), panel);
            b->setObjectName(QStringLiteral("b%1_%2").arg(r).arg(c));
            b->setMinimumSize(120, 40);
            grid->addWidget(b, r, c);
        }
    }
    panel->adjustSize();
    return panel;
}

TEST(RoomKeeper, APanelIsMovedInsideItsWindow)
{
    QWidget window;
    window.resize(400, 300);
    window.show();
    auto* panel = new QFrame(&window);
    panel->resize(200, 150);
    RoomKeeper keeper;
    keeper.watch(panel);
    struct Case {
        QPoint at;
        QPoint expected;
    };
    for (const Case c : {Case{{300, 250}, {200, 150}}, Case{{-50, -20}, {0, 0}},
                         Case{{100, 60}, {100, 60}}, Case{{500, 10}, {200, 10}}}) {
        panel->move(c.at);
        panel->show();
        EXPECT_EQ(panel->pos(), c.expected) << c.at.x() << "," << c.at.y();
        panel->hide();
    }
    // The window grows smaller under an open panel: the panel moves with it.
    panel->move(200, 150);
    panel->show();
    window.resize(300, 200);
    QApplication::processEvents();
    EXPECT_TRUE(window.rect().contains(panel->geometry()));
}

TEST(RoomKeeper, APanelLargerThanItsWindowScrollsItsContents)
{
    QWidget window;
    window.resize(400, 300);
    window.show();
    QFrame* panel = gridPanel(&window, 8, 4);
    ASSERT_GT(panel->width(), 400);
    ASSERT_GT(panel->height(), 300);
    RoomKeeper keeper;
    keeper.watch(panel);
    panel->show();
    EXPECT_EQ(panel->geometry(), window.rect());
    auto* area = panel->findChild<QScrollArea*>();
    ASSERT_NE(area, nullptr);
    // Every control is still there, and the last one is brought into view by scrolling.
    auto* last = panel->findChild<QPushButton*>(QStringLiteral("b7_3"));
    ASSERT_NE(last, nullptr);
    EXPECT_TRUE(panel->isAncestorOf(last));
    area->ensureWidgetVisible(last);
    const QRect shown(last->mapTo(panel, QPoint(0, 0)), last->size());
    EXPECT_TRUE(panel->rect().contains(shown));

    // One placed under a toolbar keeps its place and takes the room left below it; one placed
    // where less than half the room is left goes up.
    QFrame* under = gridPanel(&window, 8, 4);
    keeper.watch(under);
    under->move(0, 40);
    under->show();
    EXPECT_EQ(under->geometry(), QRect(0, 40, 400, 260));
    under->hide();
    QFrame* low = gridPanel(&window, 8, 4);
    keeper.watch(low);
    low->move(0, 200);
    low->show();
    EXPECT_EQ(low->geometry(), window.rect());
    low->hide();

    // A panel that fits is left as it is.
    QFrame* small = gridPanel(&window, 2, 2);
    const QSize natural = small->size();
    keeper.watch(small);
    small->move(10, 10);
    small->show();
    EXPECT_EQ(small->size(), natural);
    EXPECT_EQ(small->findChild<QScrollArea*>(), nullptr);
}

TEST(RoomKeeper, APanelOfAWindowLargerThanTheScreenStaysOnTheScreen)
{
    const QRect screen = screenArea();
    QWidget window;
    window.setGeometry(screen.x(), screen.y(), screen.width() + 400, screen.height() + 300);
    window.show();
    auto* panel = new QFrame(&window);
    panel->setGeometry(screen.width() + 100, screen.height() + 100, 150, 100);
    EXPECT_LE(roomFor(*panel).width(), screen.width());
    EXPECT_LE(roomFor(*panel).height(), screen.height());
    keepInRoom(*panel);
    const QRect onScreen(panel->mapToGlobal(QPoint(0, 0)), panel->size());
    EXPECT_TRUE(screen.contains(onScreen));
}

// A message far taller than the screen (a long list of damaged files) keeps a box that can be
// read: on the screen, as wide as its text wants (a few pixels once, with its contents
// scrolling), its first lines shown and the whole of it under "Show Details...".
TEST(RoomKeeper, ABoxLargerThanTheScreenFitsAndStaysReadable)
{
    RoomKeeper keeper;
    keeper.watchBoxes();
    QStringList lines;
    for (int i = 0; i < 200; ++i)
        lines << QStringLiteral("Quillmate's data is damaged: file %1 is missing. Please install "
                                "Quillmate again.")
                     .arg(i);
    const QString text = lines.join(u'\n');
    QtDialogs dialogs;
    bool fitted = false;
    int width = 0;
    QString shown;
    QString details;
    bool buttonOnScreen = false;
    int polls = 0;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        const QRect frame = box->frameGeometry();
        fitted = screenArea().contains(frame);
        // Until the box has been placed (at most a few turns of the event loop).
        if (!fitted && ++polls < 100)
            return;
        width = box->width();
        shown = box->text();
        details = box->detailedText();
        if (QAbstractButton* ok = box->buttons().value(0))
            buttonOnScreen =
                screenArea().contains(QRect(ok->mapToGlobal(QPoint(0, 0)), ok->size()));
        poll.stop();
        QTest::keyClick(box, Qt::Key_Return);
    });
    poll.start(0);
    dialogs.inform(text);
    EXPECT_TRUE(fitted);
    EXPECT_TRUE(buttonOnScreen);
    EXPECT_GE(width, QFontMetrics(QApplication::font()).horizontalAdvance(lines[0]) / 2);
    EXPECT_TRUE(shown.startsWith(lines[0] + u'\n'));
    EXPECT_LT(shown.size(), text.size());
    EXPECT_EQ(details, text);
}

} // namespace
