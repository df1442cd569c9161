#include "editor/window_keys.h"

#include "editor/key_commands.h"
#include "platform/rich_text/rich_text_control.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace qm::editor {

WindowKeys::WindowKeys(QWidget& window, platform::RichTextControl& rtb, WindowKeyHost host,
                       QObject* parent)
    : QObject(parent), window_(window), rtb_(rtb), host_(std::move(host))
{
}

bool WindowKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    // A key travels up from the focused control to its parents: look at it once, where it
    // starts, and only in this window (not in a box it shows).
    if (widget->window() != &window_)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    QWidget* focus = QApplication::focusWidget();
    if (widget == (focus ? focus : &window_)) {
        if (keyDown(key->key(), key->modifiers()))
            return true;
        if (focus && (focus == &rtb_ || rtb_.isAncestorOf(focus)) &&
            waits(key->key(), key->modifiers()))
            return true;
    }
    if (widget == &window_ && host_.documentKey &&
        (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        if (waits(key->key(), key->modifiers()))
            return true;
        return host_.documentKey(key->key(), key->modifiers());
    }
    return false;
}

bool WindowKeys::waits(int key, Qt::KeyboardModifiers modifiers) const
{
    return !keyLeavesDocument(key, modifiers) && host_.documentWaits && host_.documentWaits();
}

bool WindowKeys::keyDown(int key, Qt::KeyboardModifiers modifiers)
{
    if (host_.whatNowUp && host_.whatNowUp())
        return false;
    const bool control = modifiers & Qt::ControlModifier;
    const bool focusKey = (key == Qt::Key_F6 && !control) ||
                          (control && (key == Qt::Key_Tab || key == Qt::Key_Backtab));
    if (focusKey && !(modifiers & Qt::AltModifier) && host_.moveFocus) {
        host_.moveFocus(!(modifiers & Qt::ShiftModifier) && key != Qt::Key_Backtab);
        return true;
    }
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier))
        return false;
    switch (key) {
        case Qt::Key_F1:
            if (host_.help)
                host_.help();
            return true;
        case Qt::Key_F3:
            // The document ignores it after the search.
            if (host_.findNext)
                host_.findNext();
            return false;
        case Qt::Key_F7:
            // After Select All the selection's length is the end of the text.
            rtb_.SetSelStart(rtb_.SelLength());
            rtb_.setFocus(Qt::OtherFocusReason);
            return true;
        case Qt::Key_Escape:
            // In the document the checker's own key handling takes Escape.
            if (rtb_.hasFocus() || !host_.escape)
                return false;
            return host_.escape();
        default: return false;
    }
}

} // namespace qm::editor
