#pragma once

#include <QHash>
#include <QObject>
#include <QString>

class QAbstractButton;
class QTimer;

namespace qm::platform {
class Speaker;
} // namespace qm::platform

namespace qm::help {

// What the buttons say about themselves while full help is on: when the pointer comes to rest
// on a button, its description is spoken once. It is not said twice in a row for the same
// caption (moving to another button and back says it again), never while a box is up, and
// not at all with full help off.
class ButtonTips : public QObject {
public:
    struct Parts {
        const bool& FullH;
        bool& Hhide;     // set while a description is spoken (the voice clears it at the end)
        QString& KpWord; // the caption last described; others clear it too
        platform::Speaker& speaker;
    };

    explicit ButtonTips(Parts parts, QObject* parent = nullptr);

    // description empty: the button's tool tip is said.
    void add(QAbstractButton* button, const QString& description = QString());

    // How long the pointer must rest first, in milliseconds (0 in tests: the next event turn).
    void setRestDelay(int ms);

    // The pointer has rested on the button: says its description if the rules allow.
    void rested(QAbstractButton* button);

    QString descriptionOf(QAbstractButton* button) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Parts p_;
    QHash<QAbstractButton*, QString> descriptions_;
    QTimer* rest_;
    QAbstractButton* under_ = nullptr; // the button the pointer is over
};

} // namespace qm::help
