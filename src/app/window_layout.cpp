/*
 * Computes the main window's page layout from the window, toolbar and page sizes and the margins.
 * When the page is wider than the room left of the scroll bar area, it is shrunk to a display
 * scale FRS. Margins that leave no text height or width are reported as a problem, and placement
 * is then left unset.
 */
#include "app/window_layout.h"

#include <algorithm>
#include <cmath>

namespace qm::app {

LayoutResult computeLayout(const LayoutInput& in)
{
    LayoutResult r;
    const double avail = std::round(in.windowWidth - (in.scrollBarWidth + 200));
    r.frameWidth = in.pageW + in.mH;
    const double below = in.windowHeight - in.toolbarHeight;
    const bool wholePageFits = below > in.pageH;
    // When the page is not shorter than the space below the toolbar, the frame takes 95 % of that
    // space, and the bottom margin is then not taken off the control height.
    r.frameHeight = wholePageFits ? in.pageH : 0.95 * below;

    if (r.frameWidth > avail) {
        // Whole percent, cut down to a multiple of five: 87 % becomes 85 %.
        int pct = static_cast<int>(std::floor(avail / r.frameWidth * 100.0));
        pct -= pct % 5;
        r.FRS = std::max(kMinimumFRS, pct / 100.0);
        // Once scaled, the frame is FRS × pageW and no longer includes mH. The scale never drops
        // below kMinimumFRS.
        r.frameWidth = r.FRS * in.pageW;
    } else {
        r.FRS = 1;
    }

    r.controlHeight = r.frameHeight - r.FRS * in.margeT;
    if (wholePageFits)
        r.controlHeight -= r.FRS * in.margeB;
    if (r.controlHeight <= 0) {
        r.problem = LayoutResult::Problem::MarginsTooHigh;
        return r;
    }
    const double textWidth = r.frameWidth - (r.FRS * in.margeL + r.FRS * in.margeR);
    if (textWidth <= 0) {
        r.problem = LayoutResult::Problem::MarginsTooWide;
        return r;
    }
    r.wrapWidth = in.pageW - in.margeL - in.margeR;
    r.frameLeft = std::max(0.0, (in.windowWidth - r.frameWidth) / 2);
    r.frameTop = 1.2 * in.toolbarHeight;
    r.controlLeft = r.FRS * in.margeL;
    r.controlTop = r.FRS * in.margeT;
    r.barHeight = in.windowHeight - (in.toolbarHeight + 220);
    r.barTop = in.toolbarHeight + 200;
    r.barLeft = in.windowWidth - (in.scrollBarWidth + 200);
    return r;
}

} // namespace qm::app
