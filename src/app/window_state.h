#pragma once

namespace qm::app {

// The main window's own state: its scale and what its layout keeps from one run to the next.
struct WindowState {
    double FRS = 1;       // display scale
    bool Preview = false; // the print preview is up
    int prevWidth = 0;
    int prevState = 0;
};

} // namespace qm::app
