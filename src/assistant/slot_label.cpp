/*
 * Makes a panel label act as a button. Mouse, keyboard and focus events become the pointed and
 * clicked signals. A factory installed at the first construction gives screen readers a Button
 * interface whose press action calls press. A click needs the left button pressed and released
 * inside the label, and a disabled label emits neither signal.
 */
#include "assistant/slot_label.h"

#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>

namespace qm::assistant {

namespace {

// To a screen reader a slot is a button: its word (or a picture's word) is its name, and
// pressing it chooses it, as a click does.
class SlotAccessible : public QAccessibleWidget {
public:
    explicit SlotAccessible(SlotLabel* slot) : QAccessibleWidget(slot, QAccessible::Button) {}

    QString text(QAccessible::Text t) const override
    {
        QString s = QAccessibleWidget::text(t);
        // A slot with no accessible name of its own is named by its shown text, with runs of white
        // space squeezed to one space.
        if (t == QAccessible::Name && s.isEmpty())
            s = static_cast<const SlotLabel*>(widget())->text().simplified();
        return s;
    }

    QStringList actionNames() const override { return {pressAction()}; }

    void doAction(const QString& actionName) override
    {
        if (actionName == pressAction())
            static_cast<SlotLabel*>(widget())->press();
    }
};

QAccessibleInterface* slotAccessible(const QString& key, QObject* object)
{
    Q_UNUSED(key);
    // Any other object gets nullptr, which leaves it to the other accessibility factories.
    if (auto* slot = qobject_cast<SlotLabel*>(object))
        return new SlotAccessible(slot);
    return nullptr;
}

} // namespace

SlotLabel::SlotLabel(QWidget* parent) : QLabel(parent)
{
    // A function-local static, so the factory is installed once per process, when the first label
    // is built.
    static const bool installed = [] {
        QAccessible::installFactory(slotAccessible);
        return true;
    }();
    Q_UNUSED(installed);
    setMouseTracking(true);
    setFocusPolicy(Qt::TabFocus);
}

void SlotLabel::press()
{
    if (isEnabled())
        emit clicked();
}

void SlotLabel::keyPressEvent(QKeyEvent* e)
{
    switch (e->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        // Enter, Return and Space choose; the arrows move the focus as Tab and Shift+Tab do, and
        // other keys go on to QLabel.
        case Qt::Key_Space: press(); return;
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
    // Only a left-button press arms the click; accepting the event keeps it from reaching the
    // parent.
    pressed_ = e->button() == Qt::LeftButton;
    e->accept();
}

void SlotLabel::mouseReleaseEvent(QMouseEvent* e)
{
    // A release outside the label cancels the click, so dragging off a slot chooses nothing.
    const bool click = pressed_ && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
    pressed_ = false;
    e->accept();
    if (click && isEnabled())
        emit clicked();
}

} // namespace qm::assistant
