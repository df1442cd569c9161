/*
 * Draws a ring around whichever widget has keyboard focus, as a separate masked widget laid over
 * the focused control's window. The constructor hooks QApplication::focusChanged and calls
 * follow(), which picks the control or hides the ring, then puts event filters on the control and
 * each parent up to its window. place() sizes the ring from the control's position in that window.
 * eventFilter() calls place() or follow() again when any watched widget moves, resizes, shows,
 * hides or changes parent. The ring is parented to the window, not to FocusMark, so the destructor
 * deletes it explicitly.
 */
#include "platform/focus_mark.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QRegion>
#include <QWidget>

#include <algorithm>

namespace qm::platform {

// The ring itself: a child of the control's window, above the other controls, letting every
// click through to what lies under it.
class FocusRing : public QWidget {
public:
    explicit FocusRing(QWidget* window) : QWidget(window)
    {
        setObjectName(QStringLiteral("qmFocusRing"));
        // The ring lies over the control's edges and its neighbours, so clicks must reach them.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
    }

    void setOuter(const QRect& outer)
    {
        setGeometry(outer);
        const int width = 2 * FocusMark::kBand;
        // The widget covers the whole outer rectangle; the mask cuts out all but a frame 2*kBand
        // wide, so the control inside shows through. Example: outer 108x38 leaves a 4-pixel frame
        // around a 100x30 hole.
        setMask(QRegion(rect()) - QRegion(rect().adjusted(width, width, -width, -width)));
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        // Black fills the frame's outer kBand pixels and white its inner kBand; the mask hides the
        // rest of both fills.
        p.fillRect(rect(), Qt::black);
        const int b = FocusMark::kBand;
        p.fillRect(rect().adjusted(b, b, -b, -b), Qt::white);
    }
};

FocusMark::FocusMark(QObject* parent) : QObject(parent)
{
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget*, QWidget* now) { follow(now); });
    // Picks up focus already set before this object existed, since focusChanged fires only on
    // later changes.
    follow(QApplication::focusWidget());
}

FocusMark::~FocusMark()
{
    unwatch();
    // ring_ is a QPointer, so if the window already deleted the ring this deletes null, which does
    // nothing.
    delete ring_.data();
}

void FocusMark::leaveAlone(QWidget* control)
{
    leftAlone_.emplace_back(control);
    // Re-checks the current focus so a ring already around this control, or around one of its
    // children, goes away at once.
    follow(QApplication::focusWidget());
}

QWidget* FocusMark::marked() const
{
    // A control can be followed while the ring is hidden (too small, or not visible), and then
    // counts as not marked.
    return ring_ && ring_->isVisible() ? control_.data() : nullptr;
}

QRect FocusMark::ringRect() const
{
    return marked() ? ring_->geometry() : QRect();
}

void FocusMark::unwatch()
{
    for (const QPointer<QWidget>& w : watched_) {
        if (w)
            w->removeEventFilter(this);
    }
    watched_.clear();
}

void FocusMark::follow(QWidget* control)
{
    // Drops the previous control's filters before watching the new one, so events from the old
    // chain stop calling place().
    unwatch();
    control_ = nullptr;
    const auto ownMark = [this](QWidget* c) {
        // Walks up through the parents, so leaving a container alone also covers every control
        // inside it.
        for (QWidget* w = c; w; w = w->parentWidget()) {
            if (std::find(leftAlone_.begin(), leftAlone_.end(), w) != leftAlone_.end())
                return true;
        }
        return false;
    };
    // A pop-up list shows its own current row; a window alone has nothing to ring.
    if (!control || control->isWindow() || control->window()->windowType() == Qt::Popup ||
        ownMark(control)) {
        if (ring_)
            ring_->hide();
        return;
    }
    control_ = control;
    // Any ancestor moving shifts the control within its window, and any ancestor hiding hides it,
    // so the whole chain up to the window is watched.
    for (QWidget* w = control; w; w = w->parentWidget()) {
        w->installEventFilter(this);
        watched_.emplace_back(w);
        if (w->isWindow())
            break;
    }
    place();
}

void FocusMark::place()
{
    if (!control_ || !control_->isVisible()) {
        if (ring_)
            ring_->hide();
        return;
    }
    QWidget* window = control_->window();
    if (!ring_)
        ring_ = new FocusRing(window);
    else if (ring_->parentWidget() != window)
        ring_->setParent(window);
    const int width = 2 * kBand;
    const QRect control(control_->mapTo(window, QPoint(0, 0)), control_->size());
    // Example: a 100x30 control at (10,10) gives outer (6,6) 108x38, so the frame lies just
    // outside it.
    QRect outer = control.adjusted(-width, -width, width, width);
    // At the window's edge the ring comes in over the control's border rather than be cut off.
    outer = outer.intersected(window->rect());
    // After clipping there may be no room for two frame sides plus a hole; with width 4, an outer
    // 8 pixels wide or less is hidden.
    if (outer.width() <= 2 * width || outer.height() <= 2 * width) {
        ring_->hide();
        return;
    }
    ring_->setOuter(outer);
    // Raised on every placement so controls shown or raised since stay under the ring.
    ring_->raise();
    ring_->show();
}

bool FocusMark::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::ZOrderChange: place(); break; // a panel raised over the ring
        case QEvent::Hide:
            if (ring_)
                ring_->hide();
            break;
        // The chain of parents changed, so follow() re-walks it and re-installs the filters.
        case QEvent::ParentChange: follow(control_); break;
        default: break;
    }
    // Events are only observed, never consumed.
    return QObject::eventFilter(watched, event);
}

} // namespace qm::platform
