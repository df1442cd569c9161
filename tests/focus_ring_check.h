#pragma once

// Measures a focus mark as it is seen: the window drawn with the control holding the keyboard
// against the same window drawn with the keyboard elsewhere. A pixel counts as marked when its
// colour changed by a contrast of at least 3:1.
#include <QImage>
#include <QRect>
#include <QWidget>

#include <algorithm>
#include <array>
#include <cmath>

namespace qmtest {

// Relative luminance of an sRGB colour, as contrast ratios are defined on it.
inline double luminance(QRgb c)
{
    const auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
}

inline double contrast(QRgb a, QRgb b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// What the window shows, in its own (logical) pixels.
inline QImage drawn(QWidget& window)
{
    QImage image = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    return image.scaled(window.size());
}

struct RingSeen {
    // The widest run of marked pixels crossing each side's middle (left, top, right, bottom),
    // looked for up to 8 pixels either side of the control's edge.
    std::array<int, 4> band{};
    // Marked pixels inside the control, at least `inset` pixels in from its edge.
    int markedInside = 0;

    int narrowest() const { return *std::min_element(band.begin(), band.end()); }
};

// control: the control's rectangle in the window's coordinates.
inline RingSeen seeRing(const QImage& before, const QImage& after, const QRect& control,
                        int inset = 6)
{
    const auto marked = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= after.width() || y >= after.height())
            return false;
        return contrast(before.pixel(x, y), after.pixel(x, y)) >= 3.0;
    };
    RingSeen seen;
    const QPoint mid = control.center();
    for (int side = 0; side < 4; ++side) {
        int run = 0, widest = 0;
        for (int d = -8; d <= 8; ++d) {
            int x = mid.x(), y = mid.y();
            switch (side) {
                case 0: x = control.left() + d; break;
                case 1: y = control.top() + d; break;
                case 2: x = control.right() - d; break;
                default: y = control.bottom() - d; break;
            }
            run = marked(x, y) ? run + 1 : 0;
            widest = std::max(widest, run);
        }
        seen.band[static_cast<std::size_t>(side)] = widest;
    }
    const QRect inside = control.adjusted(inset, inset, -inset, -inset);
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x)
            seen.markedInside += marked(x, y) ? 1 : 0;
    }
    return seen;
}

} // namespace qmtest
