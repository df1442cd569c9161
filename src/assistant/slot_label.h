#pragma once

#include <QLabel>

// A label of the panels that reports the pointer moving over it and a click on it. From the
// keyboard: reached with Tab or the arrows (not by a click, which leaves the focus in the
// document), Enter or Space chooses it, and coming to it counts as pointing at it.
namespace qm::assistant {

class SlotLabel : public QLabel {
    Q_OBJECT
public:
    explicit SlotLabel(QWidget* parent = nullptr);

    // Chooses it, as a click or Enter does (a screen reader's press action).
    void press();

signals:
    void pointed();
    void clicked();

protected:
    void mouseMoveEvent(QMouseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;

private:
    bool pressed_ = false;
};

} // namespace qm::assistant
