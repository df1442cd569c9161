#include "assistant/slot_label.h"

#include <QMouseEvent>

namespace qm::assistant {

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
