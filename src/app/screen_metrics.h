#pragma once

namespace qm::app {

// Screen measures taken once at start-up.
struct ScreenMetrics {
    double mW = 0, mH = 0; // twips per millimetre
    double Px = 0, Py = 0; // twips per pixel
    int OldX = 0, OldY = 0; // resolution in pixels
    double Ratio = 0;       // logical pixels per inch
    int screenWidthTwips = 0, screenHeightTwips = 0;
};

// widthPx/heightPx: the screen in pixels; dpiX/dpiY: its logical pixels per inch.
ScreenMetrics measureScreen(int widthPx, int heightPx, double dpiX, double dpiY);

} // namespace qm::app
