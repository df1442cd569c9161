// Clearing the blue marking: only the words left for later lose their colour.
#include "assistant/blue_marking.h"
#include "assistant/marking_styles.h"
#include "assistant_rig.h"

#include <QTextCursor>

#include <gtest/gtest.h>

using namespace qmtest;
using namespace qm::assistant;

namespace {

void mergeAt(AssistantRig& a, int start, int length, const QTextCharFormat& f)
{
    QTextCursor c(a.rtb().document());
    c.setPosition(start);
    c.setPosition(start + length, QTextCursor::KeepAnchor);
    c.mergeCharFormat(f);
}

} // namespace

TEST(BlueMarking, ClearsOnlyBlueAndKeepsTheOtherFormatsInOneUndoStep)
{
    AssistantRig a;
    // 0    5    10   15   20   25   30
    // "lefd here teh bold mistak checkng fixd red"
    a.setText(QStringLiteral("lefd here teh bold mistak checkng fixd red"));
    a.rtb().document()->clearUndoRedoStacks();
    mergeAt(a, 0, 4, leftForLaterFormat());  // lefd
    mergeAt(a, 10, 3, leftForLaterFormat()); // teh
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    mergeAt(a, 10, 3, bold);                 // teh: blue and bold
    mergeAt(a, 19, 6, foundMistakeFormat()); // mistak
    mergeAt(a, 26, 7, beingCheckedFormat()); // checkng
    mergeAt(a, 34, 4, handFixFormat());      // fixd
    QTextCharFormat red;
    red.setForeground(QColor(255, 0, 0));
    mergeAt(a, 39, 3, red); // red: the writer's own colour
    a.state().DicTmp.append("lefd");

    EXPECT_EQ(ClearBlueMarking(*a.rtb().document(), a.state()), 2);

    EXPECT_EQ(a.colourOf(0), QColor(Qt::black));
    EXPECT_FALSE(a.formatOf(0).hasProperty(QTextFormat::ForegroundBrush));
    EXPECT_EQ(a.colourOf(10), QColor(Qt::black));
    EXPECT_EQ(a.formatOf(10).fontWeight(), QFont::Bold);
    EXPECT_TRUE(isFoundMistakeWord(a.formatOf(19)));
    EXPECT_TRUE(isBeingCheckedWord(a.formatOf(26)));
    EXPECT_TRUE(isHandFix(a.formatOf(34)));
    EXPECT_EQ(a.colourOf(39), QColor(255, 0, 0));
    EXPECT_EQ(a.text(), QStringLiteral("lefd here teh bold mistak checkng fixd red"));
    // Words left before are checked again.
    EXPECT_FALSE(a.state().DicTmp.find("lefd").has_value());

    // One undo brings all the blue back, and one redo clears it again.
    a.rtb().document()->undo();
    EXPECT_TRUE(isLeftForLater(a.formatOf(0)));
    EXPECT_TRUE(isLeftForLater(a.formatOf(10)));
    EXPECT_TRUE(isFoundMistakeWord(a.formatOf(19)));
    a.rtb().document()->redo();
    EXPECT_EQ(a.colourOf(0), QColor(Qt::black));
    EXPECT_EQ(a.colourOf(10), QColor(Qt::black));
}

TEST(BlueMarking, NothingBlueChangesNothing)
{
    AssistantRig a;
    a.setText(QStringLiteral("all plain"));
    a.rtb().document()->clearUndoRedoStacks();
    EXPECT_EQ(ClearBlueMarking(*a.rtb().document(), a.state()), 0);
    EXPECT_EQ(a.rtb().document()->availableUndoSteps(), 0);
}
