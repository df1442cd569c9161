// The page-setup panel: millimetres shown and taken back, sizes, orientation and refusals.
#include "printing/page_model.h"
#include "printing/page_setup_panel.h"
#include "printing_rig.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <cmath>

using qm::printing::PageSetupPanel;
using namespace qmtest;

namespace {

// The first callback counts each time the panel applies a page; the second does nothing.
struct PanelRig : PrintingRig {
    int pageChanges = 0;
    PageSetupPanel panel{page,   prompts, *home.settings, *rtb, {[this] { ++pageChanges; }, [] {}},
                         &window};
};

// Converts millimetres to twips at 1440 per inch and 25.4 mm per inch, rounded: 210 mm gives
// 11905.5, rounded to 11906, the A4 width used elsewhere.
int mm(double v)
{
    return static_cast<int>(std::lround(v * 1440.0 / 25.4));
}

} // namespace

TEST(PageSetupPanel, MarginsAreShownInWholeMillimetres)
{
    struct Case {
        double mm;
        const char* shown;
    } cases[] = {{20, "20"}, {19.95, "20"}, {19.85, "19"}, {0, "0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mm);
        PanelRig r;
        r.page.margeL = r.page.margeR = r.page.margeT = r.page.margeB = mm(c.mm);
        r.panel.open();
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(r.panel.marginBox(i)->text(), QLatin1String(c.shown));
    }
}

TEST(PageSetupPanel, NamedSizesTakeTheirOwnMeasuresInEitherOrientation)
{
    struct Case {
        const char* size;
        bool landscape;
        double wMm, hMm;
    } cases[] = {
        {"Letter", true, 279, 215.9},    {"Letter", false, 215.9, 279},
        {"DL Envelope", true, 220, 110}, {"DL Envelope", false, 220, 110},
        {"A5", true, 210, 148},          {"#10 Envelope", true, 241.3, 105},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.size) + (c.landscape ? " landscape" : " portrait"));
        PanelRig r;
        r.panel.open();
        r.panel.sizeList()->setCurrentText(QLatin1String(c.size));
        (c.landscape ? r.panel.landscape() : r.panel.portrait())->click();
        // allDone applies the panel's values to the page, calls the change callback once and hides
        // the panel.
        ASSERT_TRUE(r.panel.allDone());
        EXPECT_EQ(r.page.pageSize, QLatin1String(c.size));
        EXPECT_EQ(r.page.pageW, mm(c.wMm));
        EXPECT_EQ(r.page.pageH, mm(c.hMm));
        // Orientation is 2 for landscape and 1 for portrait.
        EXPECT_EQ(r.page.Orientation, c.landscape ? 2 : 1);
        EXPECT_EQ(r.pageChanges, 1);
        EXPECT_FALSE(r.panel.isVisible());
    }
}

TEST(PageSetupPanel, TurningShowsTheSizeTurnedAndTheLabelFollows)
{
    PanelRig r;
    r.panel.open();
    r.panel.sizeList()->setCurrentText(QStringLiteral("Letter"));
    // Letter's width shows with one decimal place, and turning to landscape swaps the two boxes.
    EXPECT_EQ(r.panel.widthBox()->text(), QStringLiteral("215.9"));
    r.panel.landscape()->click();
    EXPECT_EQ(r.panel.widthBox()->text(), QStringLiteral("279"));
    EXPECT_EQ(r.panel.heightBox()->text(), QStringLiteral("215.9"));
    EXPECT_EQ(r.panel.orientationLabel()->text(), QStringLiteral("Landscape"));
}

TEST(PageSetupPanel, LeaveItKeepsThePageButTheLastOrientationPressed)
{
    PanelRig r;
    const auto before = r.page;
    r.panel.open();
    r.panel.landscape()->click();
    // Leaving applies no measures: width, Orientation and the change count stay as they were. But
    // ApplyPageSize then works out a landscape A4, 297 mm wide, so the last orientation pressed is
    // still kept.
    r.panel.leave();
    EXPECT_EQ(r.page.pageW, before.pageW);
    EXPECT_EQ(r.page.Orientation, 1);
    qm::printing::ApplyPageSize(r.page);
    EXPECT_EQ(r.page.pageW, mm(297)); // the next page computation is landscape
    EXPECT_EQ(r.pageChanges, 0);
}

TEST(PageSetupPanel, ClickInTheWidthBoxChoosesCustom)
{
    PanelRig r;
    r.window.show();
    r.panel.open();
    // Clicking into the width box switches the size list to Custom and fills in the rig's starting
    // page of 210 × 297 mm.
    QTest::mouseClick(r.panel.widthBox(), Qt::LeftButton);
    EXPECT_EQ(r.panel.sizeList()->currentText(), QStringLiteral("Custom"));
    EXPECT_EQ(r.panel.widthBox()->text(), QStringLiteral("210"));
    EXPECT_EQ(r.panel.heightBox()->text(), QStringLiteral("297"));
}

TEST(PageSetupPanel, CustomSizeIsKeptExactlyAcrossVisits)
{
    PanelRig r;
    r.panel.open();
    r.panel.sizeList()->setCurrentText(QStringLiteral("Custom"));
    r.panel.widthBox()->setText(QStringLiteral("100"));
    r.panel.heightBox()->setText(QStringLiteral("150"));
    ASSERT_TRUE(r.panel.allDone());
    EXPECT_EQ(r.page.kCustW, mm(100));
    EXPECT_EQ(r.page.kCustH, mm(150));
    EXPECT_EQ(r.page.pageW, mm(100));
    // A size in twips that no whole number of millimetres gives stays as it is when the panel
    // is opened and closed again.
    r.page.kCustW = r.page.pageW = 5700;
    for (int visit = 0; visit < 3; ++visit) {
        r.panel.open();
        EXPECT_EQ(r.panel.sizeList()->currentText(), QStringLiteral("Custom"));
        ASSERT_TRUE(r.panel.allDone());
    }
    EXPECT_EQ(r.page.kCustW, 5700);
    EXPECT_EQ(r.page.pageW, 5700);
    EXPECT_EQ(r.page.kCustH, mm(150));
}

TEST(PageSetupPanel, BadNumbersAreRefusedWithAMessage)
{
    // Every measure is judged as typed, before it becomes whole twips: forty million
    // millimetres once wrapped round into a margin that seemed to fit, and "1e20" into none.
    struct Case {
        const char* box; // "w", "h", or "m" and the margin's number
        const char* text;
        const char* says;
    } cases[] = {
        {"w", "wide", "as a number of millimetres"},
        {"w", "0", "at least 10"},
        {"h", "-5", "at least 10"},
        {"w", "10000", "at most 5080"},
        {"w", "1e20", "at most 5080"},
        {"h", "inf", "as a number of millimetres"},
        {"m0", "abc", "as a number of millimetres"},
        {"m0", "-1", "less than nothing"},
        {"m0", "40000000", "at most 200 millimetres on this page"},
        {"m1", "1e20", "at most 200 millimetres on this page"},
        {"m2", "288", "at most 287 millimetres on this page"},
        {"m3", "-1e20", "less than nothing"},
        {"m0", "nan", "as a number of millimetres"},
        {"m1", "1e400", "as a number of millimetres"},
        {"m0", "150", "no room"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " = " + c.text);
        PanelRig r;
        const auto before = r.page;
        r.panel.open();
        r.panel.sizeList()->setCurrentText(QStringLiteral("Custom"));
        // A box code such as "m2" picks margin box 2, the digit minus '0'.
        QLineEdit* box = c.box[0] == 'w'   ? r.panel.widthBox()
                         : c.box[0] == 'h' ? r.panel.heightBox()
                                           : r.panel.marginBox(c.box[1] - '0');
        // For the "no room" case margin 1 is set to 150 first. Each margin alone is within the 200
        // mm limit, but 150 + 150 leaves no width on a 210 mm page.
        if (QByteArray(c.text) == "150")
            r.panel.marginBox(1)->setText(QStringLiteral("150"));
        box->setText(QLatin1String(c.text));
        // A refused value leaves the page untouched, calls no change callback and keeps the panel
        // open, as the checks below confirm.
        EXPECT_FALSE(r.panel.allDone());
        ASSERT_FALSE(r.dialogs().messageTexts().isEmpty());
        EXPECT_TRUE(r.dialogs().messageTexts().last().contains(QLatin1String(c.says)))
            << r.dialogs().messageTexts().last().toStdString();
        EXPECT_EQ(r.page.pageW, before.pageW);
        EXPECT_EQ(r.page.margeL, before.margeL);
        EXPECT_EQ(r.page.margeR, before.margeR);
        EXPECT_EQ(r.page.margeT, before.margeT);
        EXPECT_EQ(r.page.margeB, before.margeB);
        EXPECT_EQ(r.pageChanges, 0);
        EXPECT_FALSE(r.panel.isHidden());
    }
}

// On a 210 × 297 mm page, left 200 and bottom 287 each leave exactly 10 mm, the smallest room the
// panel takes.
TEST(PageSetupPanel, TheLargestMarginsThatLeaveACentimetreAreTaken)
{
    PanelRig r;
    r.panel.open();
    r.panel.marginBox(0)->setText(QStringLiteral("200"));
    r.panel.marginBox(1)->setText(QStringLiteral("0"));
    r.panel.marginBox(2)->setText(QStringLiteral("0"));
    r.panel.marginBox(3)->setText(QStringLiteral("287"));
    ASSERT_TRUE(r.panel.allDone()) << r.dialogs().messageTexts().join(u'|').toStdString();
    EXPECT_EQ(r.page.margeL, mm(200));
    EXPECT_EQ(r.page.margeB, mm(287));
    EXPECT_EQ(r.pageChanges, 1);
}

TEST(PageSetupPanel, DefaultsButtonWritesThePageAndFont)
{
    PanelRig r;
    r.panel.open();
    r.panel.sizeList()->setCurrentText(QStringLiteral("A5"));
    r.panel.marginBox(0)->setText(QStringLiteral("25"));
    // The stored width is the A5 width in twips: mm(148) = 8391.
    ASSERT_TRUE(r.panel.makeDefaults());
    EXPECT_EQ(r.home.setting(QStringLiteral("pageSize")), QStringLiteral("A5"));
    EXPECT_EQ(r.home.setting(QStringLiteral("pageW")), QString::number(mm(148)));
    EXPECT_EQ(r.home.setting(QStringLiteral("margeL")), QString::number(mm(25)));
    // Orient is stored as 1 because the panel was left in portrait.
    EXPECT_EQ(r.home.setting(QStringLiteral("Orient")), QStringLiteral("1"));
    EXPECT_EQ(r.home.setting(QStringLiteral("Font")), QStringLiteral("Arial"));
}
