#include "platform/room_keeper.h"

#include "platform/platform_log.h"

#include <QApplication>
#include <QEvent>
#include <QLayout>
#include <QMessageBox>
#include <QScreen>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>

namespace qm::platform {

namespace {

const char* const kScrolls = "qmScrolls";

QScreen* screenOf(const QWidget& widget)
{
    if (QScreen* s = widget.screen())
        return s;
    return QGuiApplication::primaryScreen();
}

// A scroll area that asks for the whole of what it shows: a panel that fits keeps its size.
class WholeScrollArea : public QScrollArea {
public:
    using QScrollArea::QScrollArea;
    QSize sizeHint() const override
    {
        const int f = 2 * frameWidth();
        return widget() ? widget()->sizeHint() + QSize(f, f) : QScrollArea::sizeHint();
    }
};

// The contents of a widget laid out by a layout go into a scroll area that fills the widget, so
// that the widget can be made smaller than its contents and still show all of them in turn.
void letContentsScroll(QWidget& widget)
{
    QLayout* layout = widget.layout();
    if (!layout || widget.property(kScrolls).toBool())
        return;
    widget.setProperty(kScrolls, true);
    auto* area = new WholeScrollArea;
    area->setObjectName(widget.objectName() + QStringLiteral("Scroll"));
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->viewport()->setAutoFillBackground(false);
    auto* contents = new QWidget;
    contents->setObjectName(widget.objectName() + QStringLiteral("Contents"));
    contents->setAutoFillBackground(false);
    // The layout moves, and takes the controls it places with it.
    contents->setLayout(layout);
    area->setWidget(contents);
    auto* around = new QVBoxLayout(&widget);
    around->setContentsMargins(0, 0, 0, 0);
    around->addWidget(area);
    area->show();
    qCDebug(lcPlatform) << widget.objectName() << "scrolls: larger than its room";
}

bool isBox(const QWidget& widget)
{
    if (!widget.isWindow())
        return false;
    const Qt::WindowType type = widget.windowType();
    return type == Qt::Dialog || type == Qt::Sheet;
}

} // namespace

QRect roomFor(const QWidget& widget)
{
    const QScreen* screen = screenOf(widget);
    const QRect available = screen ? screen->availableGeometry() : QRect();
    if (widget.isWindow() || !widget.parentWidget())
        return available;
    const QWidget& parent = *widget.parentWidget();
    QRect room = parent.rect();
    if (available.isValid()) {
        // The screen in the parent's own coordinates.
        const QRect screenInParent(parent.mapFromGlobal(available.topLeft()), available.size());
        const QRect cut = room.intersected(screenInParent);
        if (!cut.isEmpty())
            room = cut;
    }
    return room;
}

bool keepInRoom(QWidget& widget)
{
    const QRect room = roomFor(widget);
    if (room.isEmpty())
        return false;
    // A window's frame belongs to it too.
    const QRect now = widget.isWindow() ? widget.frameGeometry() : widget.geometry();
    const QSize frame = now.size() - widget.size();
    QSize size = widget.size();
    QSize most = room.size() - frame;
    bool shrunk = false;
    // A message box fixes its own size from its text (its text is kept short enough for the
    // screen where it is shown): its contents in a scroll area would leave it a few pixels wide.
    const bool sizesItself = qobject_cast<const QMessageBox*>(&widget) != nullptr;
    if (!sizesItself && (size.width() > most.width() || size.height() > most.height())) {
        letContentsScroll(widget);
        // Too large for the room: it keeps its place (a panel under the toolbar stays under it)
        // and takes what is left from there, unless that is less than half the room.
        const QPoint from = now.topLeft() - room.topLeft();
        const QSize left = room.size() - frame - QSize(from.x(), from.y());
        if (from.x() >= 0 && left.width() >= most.width() / 2)
            most.setWidth(left.width());
        if (from.y() >= 0 && left.height() >= most.height() / 2)
            most.setHeight(left.height());
        size = size.boundedTo(most).expandedTo(QSize(1, 1));
        // A size below the widget's own minimum would be refused: the minimum gives way.
        if (widget.minimumWidth() > size.width() || widget.minimumHeight() > size.height())
            widget.setMinimumSize(widget.minimumSize().boundedTo(size));
        widget.resize(size);
        shrunk = true;
        qCDebug(lcPlatform) << widget.objectName() << "made smaller to fit its room:" << size;
    }
    const QSize outer = size + frame;
    QPoint at = now.topLeft();
    at.setX(
        std::clamp(at.x(), room.left(), std::max(room.left(), room.right() + 1 - outer.width())));
    at.setY(
        std::clamp(at.y(), room.top(), std::max(room.top(), room.bottom() + 1 - outer.height())));
    if (at != now.topLeft())
        widget.move(at);
    return shrunk;
}

RoomKeeper::RoomKeeper(QObject* parent) : QObject(parent) {}

void RoomKeeper::watch(QWidget* panel)
{
    if (!panel)
        return;
    panels_.emplace_back(panel);
    panel->installEventFilter(this);
    if (QWidget* around = panel->parentWidget())
        around->installEventFilter(this);
    if (panel->isVisible())
        refit(*panel);
}

void RoomKeeper::watchBoxes()
{
    qApp->installEventFilter(this);
}

void RoomKeeper::refit(QWidget& widget)
{
    if (fitting_)
        return;
    fitting_ = true;
    keepInRoom(widget);
    fitting_ = false;
}

bool RoomKeeper::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::Show && type != QEvent::Move && type != QEvent::Resize)
        return false;
    if (!watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (isBox(*widget)) {
        // After the box has sized itself for showing (a message box fixes its size then).
        if (type == QEvent::Show) {
            QTimer::singleShot(0, widget, [this, box = QPointer<QWidget>(widget)] {
                if (box && box->isVisible())
                    refit(*box);
            });
        } else if (widget->isVisible()) {
            refit(*widget);
        }
        return false;
    }
    for (const QPointer<QWidget>& panel : panels_) {
        if (!panel || !panel->isVisible())
            continue;
        if (panel == widget || (type == QEvent::Resize && panel->parentWidget() == widget))
            refit(*panel);
    }
    return false;
}

} // namespace qm::platform
