/*
 * Speaks a button's description once the pointer rests on it. add registers a button and filters
 * its events. Enter and MouseMove record the button under the pointer and restart a single-shot
 * rest timer, and Leave cancels it. The timeout passes that button to rested, which applies the
 * full-help, modal-box and repeat rules before speaking. The FullH switch, the KpWord caption and
 * the Hhide flag are shared with other code through Parts.
 */
#include "help/button_tips.h"

#include "help/help_log.h"
#include "platform/speaker.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QTimer>

namespace qm::help {

namespace {

// The caption as it reads: line breaks as spaces, a doubled "&&" as one "&".
QString captionOf(const QAbstractButton* button)
{
    // simplified also trims the text and collapses runs of spaces, so a two-line caption compares
    // equal to its one-line form.
    QString text = button->text();
    text.replace(u'\n', u' ');
    text.replace(QStringLiteral("&&"), QStringLiteral("&"));
    return text.simplified();
}

} // namespace

ButtonTips::ButtonTips(Parts parts, QObject* parent)
    : QObject(parent), p_(parts), rest_(new QTimer(this))
{
    rest_->setSingleShot(true);
    // The default rest is 400 ms. Every move restarts the timer, so the pointer must stay still
    // for that long.
    rest_->setInterval(400);
    connect(rest_, &QTimer::timeout, this, [this] {
        if (under_)
            rested(under_);
    });
}

void ButtonTips::add(QAbstractButton* button, const QString& description)
{
    descriptions_.insert(button, description);
    button->setMouseTracking(true);
    button->installEventFilter(this);
    // Dropping the entry and the under_ pointer here keeps the timer from passing a destroyed
    // button to rested.
    connect(button, &QObject::destroyed, this, [this, button] {
        descriptions_.remove(button);
        if (under_ == button)
            under_ = nullptr;
    });
}

void ButtonTips::setRestDelay(int ms)
{
    rest_->setInterval(ms);
}

QString ButtonTips::descriptionOf(QAbstractButton* button) const
{
    // The button's own description comes first, and its tool tip is the fallback. If both are
    // empty, nothing is spoken.
    const QString own = descriptions_.value(button);
    return own.isEmpty() ? button->toolTip() : own;
}

void ButtonTips::rested(QAbstractButton* button)
{
    if (!p_.FullH || !descriptions_.contains(button) || !button->isVisible())
        return;
    // A box is up: its own words come first, and the pointer is not really on the button.
    if (QApplication::activeModalWidget())
        return;
    const QString caption = captionOf(button);
    if (caption == p_.KpWord)
        return;
    const QString description = descriptionOf(button);
    if (description.isEmpty())
        return;
    // KpWord changes only when something is actually spoken, so a skipped button does not reset
    // the repeat check.
    p_.KpWord = caption;
    // Any speech still running is cut off before the new description starts.
    p_.speaker.StopSpeech();
    p_.Hhide = true;
    qCDebug(lcHelp) << "describing" << button->objectName();
    p_.speaker.Speak(description);
}

bool ButtonTips::eventFilter(QObject* watched, QEvent* event)
{
    auto* button = qobject_cast<QAbstractButton*>(watched);
    if (!button)
        return false;
    switch (event->type()) {
        case QEvent::Enter:
        case QEvent::MouseMove:
            // Still moving: the description waits until the pointer rests.
            under_ = button;
            rest_->start();
            break;
        case QEvent::Leave:
            if (under_ == button) {
                under_ = nullptr;
                rest_->stop();
            }
            break;
        default: break;
    }
    // The filter only watches: it returns false, so each button still gets its own events.
    return false;
}

} // namespace qm::help
