#pragma once

#include <QLabel>

// A label of the panels that reports the pointer moving over it and a click on it.
namespace qm::assistant {

class SlotLabel : public QLabel {
    Q_OBJECT
public:
    explicit SlotLabel(QWidget* parent = nullptr) : QLabel(parent) { setMouseTracking(true); }

signals:
    void pointed();
    void clicked();

protected:
    void mouseMoveEvent(QMouseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    bool pressed_ = false;
};

} // namespace qm::assistant
