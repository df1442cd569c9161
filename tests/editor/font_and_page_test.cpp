/*
 * Tests the font panel, font scaling in RTF, and the page colour. FontRig extends FormatRig with a
 * FontPanel whose host supplies a fixed number, counts two kinds of callback and points at KeepSz,
 * which the panel writes the chosen size into. reFont is tested on raw RTF bytes, scaling font
 * sizes, indents and picture sizes by a factor. PageRig gives the page-colour routines a getter
 * and a setter for the control's page colour plus a lock flag; the colour chooser, scope choice
 * and yes/no answers are queued in the scripted dialogs before each call.
 */
#include "editor/editor_settings.h"
#include "editor/font_families.h"
#include "editor/font_panel.h"
#include "editor/page_colour.h"
#include "editor/refont.h"
#include "format_rig.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using qm::editor::FontPanel;
using qm::editor::FontPanelHost;
using qm::editor::PageColourParts;
using qmtest::FormatRig;
using RTB = qm::platform::RichTextControl;

namespace {

struct FontRig : FormatRig {
    // The panel writes the size it applies here, through the pointer in the host.
    int KeepSz = 12;
    // Counts calls to the host's second callback.
    int reflected = 0;
    // Counts calls to the host's third callback; the panel applying a font once gives exactly one.
    int changed = 0;
    FontPanel* panel = new FontPanel(
        *rtb, *settings,
        FontPanelHost{[] { return 40; }, [this] { ++reflected; }, [this] { ++changed; }, &KeepSz},
        &window);

    explicit FontRig(const QString& text)
    {
        panel->setFontNames(qm::editor::documentFontFamilies());
        QFont f(QStringLiteral("Arial"));
        f.setPointSize(12);
        // The default font is Arial 12, so text with no font of its own reads as Arial 12.
        rtb->document()->setDefaultFont(f);
        rtb->setText(text);
        rtb->document()->clearUndoRedoStacks();
    }
    void choose(QListWidget* list, const QString& entry)
    {
        // MatchFixedString is an exact but case-insensitive match. ASSERT_FALSE stops this helper,
        // not the whole test, when the entry is missing.
        const auto found = list->findItems(entry, Qt::MatchFixedString);
        ASSERT_FALSE(found.isEmpty()) << entry.toStdString();
        list->setCurrentItem(found.front());
    }
};

TEST(FontPanel, ListsTheFamiliesByTheirKnownNamesAndEverySizeOnce)
{
    FontRig r(QStringLiteral("text"));
    // The panel is opened and closed twice to check that reopening does not fill the lists again:
    // 135 entries means the sizes 6 to 140 once each.
    for (int twice = 0; twice < 2; ++twice) {
        r.panel->Open();
        EXPECT_EQ(r.panel->lstSize()->count(), 135);
        EXPECT_EQ(r.panel->lstSize()->item(0)->text(), QStringLiteral("6"));
        EXPECT_EQ(r.panel->lstSize()->item(134)->text(), QStringLiteral("140"));
        for (const char* name : {"Arial", "Times New Roman", "Courier New"})
            EXPECT_FALSE(
                r.panel->lstFonts()->findItems(QLatin1String(name), Qt::MatchFixedString).isEmpty())
                << name;
        r.panel->LeaveIt();
    }
}

TEST(FontPanel, OpensOnTheSelectionsFontAndSize)
{
    struct Case {
        double size;
        const char* shown;
    } const cases[] = {{12, "12"}, {11.5, "12"}, {5, "6"}, {200, "7"}};
    for (const Case& c : cases) {
        FontRig r(QStringLiteral("text"));
        r.rtb->SelectAll();
        r.rtb->SetSelFontSize(c.size);
        r.panel->Open();
        ASSERT_TRUE(r.panel->lstSize()->currentItem()) << c.size;
        EXPECT_EQ(r.panel->lstSize()->currentItem()->text(), QLatin1String(c.shown)) << c.size;
        EXPECT_EQ(r.panel->lstFonts()->currentItem()->text(), QStringLiteral("Arial"));
        EXPECT_EQ(r.panel->labFont()->text(), QStringLiteral("Arial"));
    }
}

TEST(FontPanel, AllDoneSetsNameAndTrueSizeInOneStep)
{
    FontRig r(QStringLiteral("some words"));
    // The display scale is 0.85, but the applied size still reads as 20. The panel sets the true
    // point size, not the one shown on screen.
    r.rtb->setDisplayScale(0.85);
    r.rtb->SelectAll();
    r.panel->Open();
    r.choose(r.panel->lstFonts(), QStringLiteral("Times New Roman"));
    r.choose(r.panel->lstSize(), QStringLiteral("20"));
    EXPECT_EQ(r.panel->labSize()->text(), QStringLiteral(" Font size is 20 points"));
    EXPECT_EQ(r.panel->labFont()->text(), QStringLiteral("Times New Roman"));
    r.panel->cmdOKfont()->click();
    EXPECT_EQ(r.rtb->SelFontName(), QStringLiteral("Times New Roman"));
    EXPECT_EQ(r.rtb->SelFontSize(), 20.0);
    EXPECT_EQ(r.KeepSz, 20);
    EXPECT_FALSE(r.panel->isVisible());
    EXPECT_GT(r.reflected, 0);
    EXPECT_EQ(r.changed, 1);
    // And so it is saved.
    const QString path = r.home.path() + QStringLiteral("/f.rtf");
    ASSERT_TRUE(r.rtb->SaveFile(path, RTB::FileKind::Rich));
    RTB back;
    ASSERT_TRUE(back.LoadFile(path));
    back.SelectAll();
    EXPECT_EQ(back.SelFontName(), QStringLiteral("Times New Roman"));
    EXPECT_EQ(back.SelFontSize(), 20.0);
    // One step takes both back.
    EXPECT_TRUE(r.undoOnce());
    r.rtb->SelectAll();
    EXPECT_EQ(r.rtb->SelFontName(), QStringLiteral("Arial"));
    EXPECT_EQ(r.rtb->SelFontSize(), 12.0);
}

TEST(FontPanel, TwoSizesShowNoSizeAndOnlyTheNameChanges)
{
    FontRig r(QStringLiteral("small big"));
    r.rtb->Select(6, 3);
    // Only "big" gets size 24, so the whole selection holds two sizes.
    r.rtb->SetSelFontSize(24);
    r.rtb->SelectAll();
    r.panel->Open();
    // With mixed sizes no size entry is selected, and AllDone changes only the name, leaving each
    // part at its own size.
    EXPECT_FALSE(r.panel->lstSize()->currentItem() &&
                 r.panel->lstSize()->currentItem()->isSelected());
    r.choose(r.panel->lstFonts(), QStringLiteral("Courier New"));
    r.panel->AllDone();
    EXPECT_EQ(r.rtb->SelFontName(), QStringLiteral("Courier New"));
    r.rtb->Select(0, 5);
    EXPECT_EQ(r.rtb->SelFontSize(), 12.0);
    r.rtb->Select(6, 3);
    EXPECT_EQ(r.rtb->SelFontSize(), 24.0);
}

TEST(FontPanel, AFontThatIsNotInstalledIsNamedAsMissing)
{
    FontRig r(QStringLiteral("text"));
    r.rtb->SelectAll();
    r.rtb->SetSelFontName(QStringLiteral("No Such Font Anywhere"));
    r.rtb->document()->clearUndoRedoStacks();
    r.panel->Open();
    EXPECT_FALSE(r.panel->lstFonts()->currentItem() &&
                 r.panel->lstFonts()->currentItem()->isSelected());
    EXPECT_TRUE(r.panel->labFont()->text().contains(QStringLiteral("is not on this computer")));
    // Leave it changes nothing.
    r.panel->mdFontX()->click();
    EXPECT_EQ(r.rtb->SelFontName(), QStringLiteral("No Such Font Anywhere"));
    // No undo step exists after Leave it, because the stacks were cleared right after the font was
    // set.
    EXPECT_FALSE(r.rtb->CanUndo());
}

TEST(FontPanel, StartUpSettingsAreWritten)
{
    FontRig r(QStringLiteral("text"));
    r.rtb->SelectAll();
    r.panel->Open();
    r.choose(r.panel->lstFonts(), QStringLiteral("Courier New"));
    r.choose(r.panel->lstSize(), QStringLiteral("16"));
    r.panel->cmdDefault()->click();
    EXPECT_EQ(r.setting(QStringLiteral("Font")), QStringLiteral("Courier New"));
    EXPECT_EQ(r.setting(QStringLiteral("FontSize")), QStringLiteral("16"));
    // loadDocumentFont reads the written settings back, so the next start uses Courier New 16.
    EXPECT_EQ(qm::editor::loadDocumentFont(*r.settings).pointSizeF(), 16);
}

TEST(ReFont, ScalesSizesAndIndentsOnly)
{
    // Within this input, "\\\\fs24" is an escaped backslash followed by plain text, so it is not a
    // control word.
    const QByteArray in = "{\\rtf1{\\fonttbl{\\f0\\fswiss Arial;}}\\pard\\sl276\\slmult1\\li720"
                          "\\ri-20\\li-5\\fi-360\\fs24 Text \\\\fs24 \\field\\fs7}";
    const QByteArray down = qm::editor::reFont(in, 0.85);
    // Scaling by 0.85 turns \li720 into \li612, \fi-360 into \fi-306, \fs24 into \fs20 and \fs7
    // into \fs5. \sl, \ri, the second \li, the escaped text and \field stay as they were.
    EXPECT_EQ(down,
              QByteArray("{\\rtf1{\\fonttbl{\\f0\\fswiss Arial;}}\\pard\\sl276\\slmult1\\li612"
                         "\\ri-20\\li-5\\fi-306\\fs20 Text \\\\fs24 \\field\\fs5}"));
    // Scaling back up does not fully restore sizes: \fs20 becomes \fs23, not \fs24, while the
    // indents return to 720 and -360.
    const QByteArray up = qm::editor::reFont(down, 1 / 0.85);
    EXPECT_TRUE(up.contains("\\fs23 ")) << up.toStdString();
    EXPECT_TRUE(up.contains("\\li720")) << up.toStdString();
    EXPECT_TRUE(up.contains("\\fi-360")) << up.toStdString();
    // Factors of 1 and 0 both return the input unchanged.
    EXPECT_EQ(qm::editor::reFont(in, 1.0), in);
    EXPECT_EQ(qm::editor::reFont(in, 0.0), in);
    // Picture goal sizes are halved. \picwgoal keeps its five-digit width with a leading zero,
    // 01000 becoming 00500.
    EXPECT_EQ(qm::editor::reFont("{\\pict\\picwgoal01000\\pichgoal500 ab}", 0.5),
              QByteArray("{\\pict\\picwgoal00500\\pichgoal250 ab}"));
    // A lone backslash at the very end is left in place.
    EXPECT_EQ(qm::editor::reFont("trailing \\", 0.5), QByteArray("trailing \\"));
}

struct PageRig : FormatRig {
    QColor frame = Qt::white;
    bool locked = false;
    // The setter both paints the control and records the colour in frame, so tests can check that
    // both were painted.
    PageColourParts parts{prompts, *settings, [this] { return rtb->pageColour(); },
                          [this](const QColor& c) {
                              rtb->setPageColour(c);
                              frame = c;
                          },
                          [this] { return locked; }};
};

TEST(PageColour, SettingTextIsRedPlus256GreenPlus65536Blue)
{
    using qm::editor::pageColourFromSetting;
    // The setting is red + 256 × green + 65536 × blue. For example, (0, 128, 255) gives 0 + 32768
    // + 16711680 = 16744448.
    EXPECT_EQ(pageColourFromSetting(QStringLiteral("16777215")), QColor(Qt::white));
    EXPECT_EQ(pageColourFromSetting(QStringLiteral("255")), QColor(255, 0, 0));
    EXPECT_EQ(pageColourFromSetting(QStringLiteral("16744448")), QColor(0, 128, 255));
    // Empty, non-numeric, negative, out-of-range and exponent-style text all fall back to white,
    // as does no setting at all.
    for (const char* garbage : {"", "pink", "-1", "16777216", "99999999999999999999", "1e3"})
        EXPECT_EQ(pageColourFromSetting(QString::fromLatin1(garbage)), QColor(Qt::white))
            << garbage;
    EXPECT_EQ(pageColourFromSetting(std::nullopt), QColor(Qt::white));
    EXPECT_EQ(qm::editor::pageColourSetting(QColor(0, 128, 255)), QStringLiteral("16744448"));
}

TEST(PageColour, QuillmateOnlyIsKeptAcrossARestart)
{
    PageRig r;
    // The second choice keeps the colour for this program only: SysCol is written False. The
    // colour (255, 255, 192) is stored as 255 + 65280 + 12582912 = 12648447.
    r.dialogs.queueChoice(qm::platform::kChoiceSecond);
    r.dialogs.queueColour(QColor(255, 255, 192));
    r.dialogs.queueAnswer(qm::platform::DialogAnswer::Yes);
    qm::editor::choosePageColour(r.parts);
    EXPECT_EQ(r.setting(QStringLiteral("OldC")), QStringLiteral("12648447"));
    EXPECT_EQ(r.setting(QStringLiteral("SysCol")), QStringLiteral("False"));
    // The next start paints it.
    PageRig next;
    next.settings->WriteSetting(QStringLiteral("OldC"), r.setting(QStringLiteral("OldC")));
    next.settings->WriteSetting(QStringLiteral("SysCol"), QStringLiteral("False"));
    // A fresh rig given the stored settings paints the control and the frame at start-up, and
    // returns a status text ending in "No".
    EXPECT_EQ(qm::editor::applyStartupPageColour(next.parts),
              QStringLiteral("  Whole  system  colour    No   "));
    EXPECT_EQ(next.rtb->pageColour(), QColor(255, 255, 192));
    EXPECT_EQ(next.frame, QColor(255, 255, 192));
}

TEST(PageColour, AllProgramsSaysItIsForQuillmateOnlyAndStillPaints)
{
    PageRig r;
    // Choosing the first option shows a message that the colour is for this program only. It still
    // stores the colour and writes SysCol True.
    r.dialogs.queueChoice(qm::platform::kChoiceFirst);
    r.dialogs.queueColour(QColor(255, 0, 0));
    r.dialogs.queueAnswer(qm::platform::DialogAnswer::Yes);
    qm::editor::choosePageColour(r.parts);
    EXPECT_TRUE(r.messages().front().contains(QStringLiteral("Quillmate only")));
    EXPECT_EQ(r.setting(QStringLiteral("SysCol")), QStringLiteral("True"));
    EXPECT_EQ(r.setting(QStringLiteral("OldC")), QStringLiteral("255"));
    PageRig next;
    next.settings->WriteSetting(QStringLiteral("OldC"), QStringLiteral("255"));
    next.settings->WriteSetting(QStringLiteral("SysCol"), QStringLiteral("True"));
    EXPECT_EQ(qm::editor::applyStartupPageColour(next.parts),
              QStringLiteral("  Whole  system  colour   Yes   "));
    EXPECT_EQ(next.rtb->pageColour(), QColor(255, 0, 0));
}

TEST(PageColour, NoTwiceThenCancelKeepsTheStoredColour)
{
    PageRig r;
    r.settings->WriteSetting(QStringLiteral("OldC"), QStringLiteral("16777215"));
    r.dialogs.queueChoice(qm::platform::kChoiceSecond);
    r.dialogs.queueColour(QColor(0, 0, 200));
    r.dialogs.queueAnswer(qm::platform::DialogAnswer::No);
    r.dialogs.queueColour(QColor(0, 200, 0));
    // Each No brings the chooser back. Cancelling the third chooser leaves the last tried colour
    // on the page but does not write it to OldC.
    r.dialogs.queueAnswer(qm::platform::DialogAnswer::No);
    r.dialogs.queueColour(std::nullopt);
    qm::editor::choosePageColour(r.parts);
    EXPECT_EQ(r.rtb->pageColour(), QColor(0, 200, 0));
    EXPECT_EQ(r.setting(QStringLiteral("OldC")), QStringLiteral("16777215"));
    // Each chooser starts from the page's colour at the time.
    ASSERT_EQ(r.dialogs.colourRequests().size(), 3u);
    // The second chooser starts from the first tried colour, (0, 0, 200), because the page was
    // painted with it before the question.
    EXPECT_EQ(r.dialogs.colourRequests()[1], QColor(0, 0, 200));
}

TEST(PageColour, LockedWithTheSwitchOffAsksNoScopeAndTheSwitchTurns)
{
    PageRig r;
    r.locked = true;
    r.settings->WriteSetting(QStringLiteral("SysCol"), QStringLiteral("False"));
    r.dialogs.queueColour(std::nullopt);
    qm::editor::choosePageColour(r.parts);
    // While locked with SysCol False, no scope choice is shown at all.
    for (const auto& shown : r.dialogs.shown())
        EXPECT_NE(shown.kind, qm::platform::ScriptedDialogs::Shown::Kind::Choice);
    // toggleSystemColour flips the stored False to True and returns the matching status text.
    EXPECT_EQ(qm::editor::toggleSystemColour(*r.settings),
              QStringLiteral("  Whole  system  colour   Yes   "));
    EXPECT_EQ(r.setting(QStringLiteral("SysCol")), QStringLiteral("True"));
    // Cancelling the scope question changes nothing.
    r.dialogs.queueChoice(qm::platform::kChoiceThird);
    qm::editor::choosePageColour(r.parts);
    EXPECT_EQ(r.setting(QStringLiteral("SysCol")), QStringLiteral("True"));
}

TEST(PageColour, GarbageKeptColourPaintsTheWhitePage)
{
    PageRig r;
    r.settings->WriteSetting(QStringLiteral("OldC"), QStringLiteral("not a colour"));
    // The page is painted black first, so a white result shows that start-up really repainted it
    // from the unreadable setting.
    r.rtb->setPageColour(Qt::black);
    qm::editor::applyStartupPageColour(r.parts);
    EXPECT_EQ(r.rtb->pageColour(), QColor(Qt::white));
}

} // namespace
