#pragma once

namespace qm::app {

// The page layout of the main window, in twips: the page frame, the document control inside
// it at the margins, the display scale FRS, and the scroll bar. A pure computation so that
// every size rule can be tested without a window.
struct LayoutInput {
    double windowWidth = 0, windowHeight = 0; // client area
    double toolbarHeight = 0;
    double scrollBarWidth = 0;
    int pageW = 0, pageH = 0;
    int margeL = 0, margeR = 0, margeT = 0, margeB = 0;
    double mH = 0;
};

struct LayoutResult {
    enum class Problem { None, MarginsTooHigh, MarginsTooWide };
    Problem problem = Problem::None;
    double FRS = 1;
    double frameLeft = 0, frameTop = 0, frameWidth = 0, frameHeight = 0;
    double controlLeft = 0, controlTop = 0, controlHeight = 0;
    double wrapWidth = 0; // the printed line, true size
    double barLeft = 0, barTop = 0, barHeight = 0;
};

// The smallest scale the layout uses; below it the page would vanish.
constexpr double kMinimumFRS = 0.05;

LayoutResult computeLayout(const LayoutInput& in);

} // namespace qm::app
