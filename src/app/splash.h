#pragma once

#include <QWidget>

class QProgressBar;

namespace qm::app {

// The loading screen: borderless, 600 × 378 pixels (smaller on a screen too small for it),
// centred, with the progress bar prBar near its lower edge that follows the loading of the word
// store (1 to 21).
class Splash : public QWidget {
    Q_OBJECT
public:
    explicit Splash(QWidget* parent = nullptr);

    QProgressBar* prBar() const { return prBar_; }
    void setProgress(int value);
    // The part of its full size the picture is drawn at on a screen of this size, at most 1.
    static double scaleFor(const QSize& screen);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QProgressBar* prBar_;
    double scale_ = 1.0;
};

} // namespace qm::app
