#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>

#include <vector>

class QWidget;

namespace qm::platform {

// The part of the screen a widget may take. A window (a box): the available area of the screen
// it is on. A panel inside a window: the inside of its parent, cut to that screen, in the
// parent's coordinates.
QRect roomFor(const QWidget& widget);

// Moves the widget into its room; one larger than its room is made as large as the room, and
// the contents of one laid out by a layout then scroll. True when it had to be made smaller.
bool keepInRoom(QWidget& widget);

// Keeps the watched panels, and every box the program shows, inside their room: when they are
// shown, moved or resized, and when the window around a panel changes size.
class RoomKeeper : public QObject {
    Q_OBJECT
public:
    explicit RoomKeeper(QObject* parent = nullptr);

    void watch(QWidget* panel);
    // Every window of the dialog kind the application shows (message boxes, file and colour
    // choosers, the boxes of our own). Watches the application's events.
    void watchBoxes();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refit(QWidget& widget);

    std::vector<QPointer<QWidget>> panels_;
    bool fitting_ = false;
};

} // namespace qm::platform
