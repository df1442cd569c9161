#include "assistant/slot_label.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace qm::assistant {

SlotLabel::SlotLabel(QWidget* parent) : QLabel(parent)
{
    setMouseTracking(true);
    setFocusPolicy(Qt::TabFocus);
}

void SlotLabel::keyPressEvent(QKeyEvent* e)
{
    switch (e->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            if (isEnabled())
                emit clicked();
            return;
        case Qt::Key_Down:
        case Qt::Key_Right: focusNextChild(); return;
        case Qt::Key_Up:
        case Qt::Key_Left: focusPreviousChild(); return;
        default: QLabel::keyPressEvent(e);
    }
}

void SlotLabel::focusInEvent(QFocusEvent* e)
{
    if (isEnabled())
        emit pointed();
    QLabel::focusInEvent(e);
}

void SlotLabel::mouseMoveEvent(QMouseEvent* e)
{
    if (isEnabled())
        emit pointed();
    QLabel::mouseMoveEvent(e);
}

void SlotLabel::mousePressEvent(QMouseEvent* e)
{
    pressed_ = e->button() == Qt::LeftButton;
    e->accept();
}

void SlotLabel::mouseReleaseEvent(QMouseEvent* e)
{
    const bool click = pressed_ && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
    pressed_ = false;
    e->accept();
    if (click && isEnabled())
        emit clicked();
}

} // namespace qm::assistant
