#pragma once

namespace qm::platform {

// The screen as measured once at start-up.
struct ScreenState {
    double Px = 0; // twips per screen pixel across
    double Py = 0; // twips per screen pixel down
    int OldX = 0;  // screen resolution at start-up, pixels
    int OldY = 0;
    double Ratio = 0; // logical pixels per inch

    // Twips per pixel, 15 (96 dots per inch) before the screen was measured.
    double px() const { return Px > 0 ? Px : 15.0; }
    double py() const { return Py > 0 ? Py : 15.0; }
};

} // namespace qm::platform
