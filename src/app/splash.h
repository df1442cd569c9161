#pragma once

#include <QWidget>

class QProgressBar;

namespace qm::app {

// The loading screen: borderless, 600 × 378 pixels, centred, with the progress bar prBar near
// its lower edge that follows the loading of the word store (1 to 21).
class Splash : public QWidget {
    Q_OBJECT
public:
    explicit Splash(QWidget* parent = nullptr);

    QProgressBar* prBar() const { return prBar_; }
    void setProgress(int value);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QProgressBar* prBar_;
};

} // namespace qm::app
