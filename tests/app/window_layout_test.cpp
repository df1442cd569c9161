/*
 * Checks computeLayout on an A4-sized page: a helper builds the input, and each test reads back
 * the scale FRS, the frame and control sizes, or the margin problem that is reported.
 */
#include "app/window_layout.h"

#include <gtest/gtest.h>

using qm::app::computeLayout;
using qm::app::kMinimumFRS;
using qm::app::LayoutInput;
using qm::app::LayoutResult;

namespace {

// Gives every test the same toolbar, scroll bar, page and margins, so only the window size differs
// between them.
LayoutInput a4(double windowWidth, double windowHeight)
{
    LayoutInput in;
    in.windowWidth = windowWidth;
    in.windowHeight = windowHeight;
    in.toolbarHeight = 900;
    in.scrollBarWidth = 255;
    in.pageW = 11906;
    in.pageH = 16838;
    in.margeL = in.margeR = 567;
    in.margeT = in.margeB = 1701;
    // One millimetre at 1440 units per inch, about 56.7.
    in.mH = 1440 / 25.4;
    return in;
}

TEST(WindowLayout, WideWindowShowsTrueSizeCentred)
{
    const LayoutInput in = a4(20000, 20000);
    const LayoutResult r = computeLayout(in);
    ASSERT_EQ(r.problem, LayoutResult::Problem::None);
    EXPECT_EQ(r.FRS, 1);
    // At scale 1 the frame is the page width plus mH, centred: its left edge is (20000 -
    // frameWidth) / 2.
    EXPECT_NEAR(r.frameWidth, in.pageW + in.mH, 1e-9);
    EXPECT_NEAR(r.frameLeft, (20000 - r.frameWidth) / 2, 1e-9);
    EXPECT_EQ(r.frameHeight, in.pageH);
    EXPECT_EQ(r.controlHeight, in.pageH - in.margeT - in.margeB);
    EXPECT_EQ(r.wrapWidth, in.pageW - 2 * 567);
}

TEST(WindowLayout, ScaleIsCutDownToFivePercentSteps)
{
    LayoutInput in = a4(0, 20000);
    const double frame = in.pageW + in.mH;
    // Room of 87 % of the frame gives 0.85.
    in.windowWidth = 0.87 * frame + in.scrollBarWidth + 200;
    // 0.87 is cut down to the 0.85 step, and the frame width and control left are scaled by it.
    LayoutResult r = computeLayout(in);
    EXPECT_DOUBLE_EQ(r.FRS, 0.85);
    EXPECT_DOUBLE_EQ(r.frameWidth, 0.85 * in.pageW);
    EXPECT_DOUBLE_EQ(r.controlLeft, 0.85 * in.margeL);
    // A window too narrow for any sensible scale keeps the smallest one instead of vanishing.
    in.windowWidth = 400;
    // 400 is far narrower than the frame, so FRS stays at kMinimumFRS.
    r = computeLayout(in);
    EXPECT_DOUBLE_EQ(r.FRS, kMinimumFRS);
}

TEST(WindowLayout, TallPageKeepsItsBottomMargin)
{
    const LayoutInput in = a4(20000, 9000);
    const LayoutResult r = computeLayout(in);
    // 9000 minus the 900 toolbar leaves 8100; the frame takes 95 % of it, 7695.
    EXPECT_DOUBLE_EQ(r.frameHeight, 0.95 * (9000 - 900));
    EXPECT_DOUBLE_EQ(r.controlHeight, r.frameHeight - in.margeT);
}

TEST(WindowLayout, MarginsThatLeaveNoRoomAreReported)
{
    LayoutInput in = a4(20000, 20000);
    // Top and bottom margins together make 18000, more than the page height of 16838.
    in.margeT = in.margeB = 9000;
    EXPECT_EQ(computeLayout(in).problem, LayoutResult::Problem::MarginsTooHigh);
    in = a4(20000, 20000);
    // Left and right margins together make 14000, more than the page width of 11906.
    in.margeL = in.margeR = 7000;
    EXPECT_EQ(computeLayout(in).problem, LayoutResult::Problem::MarginsTooWide);
}

} // namespace
