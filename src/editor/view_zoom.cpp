#include "editor/view_zoom.h"

#include "editor/editor_log.h"
#include "editor/editor_settings.h"
#include "platform/settings_store.h"

#include <QEvent>
#include <QKeyEvent>

#include <algorithm>
#include <cmath>

using qm::platform::RichTextControl;

namespace qm::editor {

namespace {

int levelAtOrBelow(int percent)
{
    int level = ViewZoom::kLevels[0];
    for (int l : ViewZoom::kLevels) {
        if (l <= percent)
            level = l;
    }
    return level;
}

} // namespace

ViewZoom::ViewZoom(RichTextControl& rtb, platform::SettingsStore& settings, QObject* parent)
    : QObject(parent), rtb_(rtb), settings_(settings)
{
    // The keys are taken before the page's own handlers see them: they change nothing in the
    // document, so the checker has nothing to look at when they are released.
    rtb_.installEventFilter(this);
    // A Ctrl key pressed elsewhere in the window comes to the page's handlers.
    connect(
        &rtb_, &RichTextControl::keyDown, this,
        [this](RichTextControl::KeyEvent& e) {
            if (!e.handled && key(e.key, e.modifiers))
                e.handled = true;
        },
        Qt::DirectConnection);
    connect(&rtb_, &RichTextControl::zoomWheel, this, [this](int steps) {
        for (; steps > 0; --steps)
            zoomIn();
        for (; steps < 0; ++steps)
            zoomOut();
    });
    // A stored level out of range, or no number at all, is the fitted page.
    const double stored = settings_.ReadNumber(settings::Zoom);
    if (std::isfinite(stored) && stored > kLevels[0])
        apply(levelAtOrBelow(static_cast<int>(std::min(stored, double(kMaximum)))), false);
}

void ViewZoom::zoomIn()
{
    for (int l : kLevels) {
        if (l > percent_) {
            apply(l, true);
            return;
        }
    }
}

void ViewZoom::zoomOut()
{
    int lower = kLevels[0];
    for (int l : kLevels) {
        if (l < percent_)
            lower = l;
    }
    apply(lower, true);
}

void ViewZoom::reset()
{
    apply(kLevels[0], true);
}

void ViewZoom::setPercent(int percent)
{
    apply(levelAtOrBelow(percent), true);
}

bool ViewZoom::key(int key, Qt::KeyboardModifiers modifiers)
{
    const Qt::KeyboardModifiers held = modifiers & ~Qt::KeypadModifier;
    if (!(held & Qt::ControlModifier) || (held & (Qt::AltModifier | Qt::MetaModifier)))
        return false;
    const bool shift = held & Qt::ShiftModifier;
    switch (key) {
        case Qt::Key_Plus:
        case Qt::Key_Equal: zoomIn(); return true;
        case Qt::Key_Minus:
            if (shift)
                return false;
            zoomOut();
            return true;
        case Qt::Key_0:
            if (shift)
                return false;
            reset();
            return true;
        default: return false;
    }
}

bool ViewZoom::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != &rtb_)
        return false;
    if (event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        if (key(k->key(), k->modifiers())) {
            pressed_ = k->key();
            return true;
        }
    } else if (event->type() == QEvent::KeyRelease) {
        // Its release too, whichever key was let go of first.
        auto* k = static_cast<QKeyEvent*>(event);
        if (pressed_ != 0 && k->key() == pressed_) {
            if (!k->isAutoRepeat())
                pressed_ = 0;
            return true;
        }
    }
    return false;
}

void ViewZoom::apply(int percent, bool keep)
{
    if (percent == percent_)
        return;
    percent_ = percent;
    rtb_.setZoom(percent_ / 100.0);
    qCDebug(lcEditor) << "view zoom" << percent_;
    if (keep)
        settings_.WriteSetting(settings::Zoom, QString::number(percent_));
}

} // namespace qm::editor
