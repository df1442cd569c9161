#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>

#include <vector>

class QWidget;

namespace qm::platform {

class FocusRing;

// Shows which control has the keyboard: a ring just outside the control, a dark band outside a
// light one, each kBand pixels wide. On any ground one of the two stands out by more than 3:1,
// and lying outside the control the ring never crosses its text. It follows the focus through
// every window of the program, and the control as it moves.
class FocusMark : public QObject {
    Q_OBJECT
public:
    static constexpr int kBand = 2;

    explicit FocusMark(QObject* parent = nullptr);
    ~FocusMark() override;

    // A control that shows the keyboard its own way (the page with its caret) gets no ring.
    void leaveAlone(QWidget* control);

    // The control the ring is around; null when none is shown.
    QWidget* marked() const;
    // The ring's outer edge in the coordinates of the control's window (empty when none).
    QRect ringRect() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void follow(QWidget* control);
    void place();
    void unwatch();

    QPointer<QWidget> control_;
    QPointer<FocusRing> ring_;
    std::vector<QPointer<QWidget>> watched_; // the control and its parents up to its window
    std::vector<QPointer<QWidget>> leftAlone_;
};

} // namespace qm::platform
