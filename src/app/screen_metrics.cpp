#include "app/screen_metrics.h"

#include <cmath>

namespace qm::app {

namespace {
constexpr double kTwipsPerInch = 1440.0;
constexpr double kMmPerInch = 25.4;
} // namespace

ScreenMetrics measureScreen(int widthPx, int heightPx, double dpiX, double dpiY)
{
    ScreenMetrics m;
    if (!(dpiX > 0))
        dpiX = 96;
    if (!(dpiY > 0))
        dpiY = 96;
    m.Px = kTwipsPerInch / dpiX;
    m.Py = kTwipsPerInch / dpiY;
    // A millimetre is the same number of twips whatever the screen.
    m.mW = kTwipsPerInch / kMmPerInch;
    m.mH = kTwipsPerInch / kMmPerInch;
    m.screenWidthTwips = static_cast<int>(std::lround(widthPx * m.Px));
    m.screenHeightTwips = static_cast<int>(std::lround(heightPx * m.Py));
    m.OldX = static_cast<int>(std::lround(m.screenWidthTwips / m.Px));
    m.OldY = static_cast<int>(std::lround(m.screenHeightTwips / m.Py));
    // A square report is taken for a screen whose height was not given properly.
    if (m.OldX == m.OldY)
        m.OldY = static_cast<int>(std::lround(m.OldX * 0.75));
    m.Ratio = dpiX;
    return m;
}

} // namespace qm::app
