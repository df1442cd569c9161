// A slot of the panels as a screen reader sees it: a button named by its word that it can press.
#include "assistant/slot_label.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QPixmap>
#include <QSignalSpy>

using qm::assistant::SlotLabel;

namespace {

TEST(SlotLabels, AScreenReaderSeesAButtonNamedByItsWordThatItCanPress)
{
    SlotLabel word;
    word.setText(QStringLiteral("skull"));
    SlotLabel picture;
    QPixmap crab(32, 32);
    crab.fill(Qt::red);
    picture.setPixmap(crab);
    picture.setAccessibleName(QStringLiteral("crab"));
    for (auto [slot, name] : {std::pair{&word, "skull"}, std::pair{&picture, "crab"}}) {
        SCOPED_TRACE(name);
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(slot);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->role(), QAccessible::Button);
        EXPECT_EQ(a->text(QAccessible::Name), name);
        QAccessibleActionInterface* actions = a->actionInterface();
        ASSERT_NE(actions, nullptr);
        EXPECT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
        QSignalSpy clicked(slot, &SlotLabel::clicked);
        actions->doAction(QAccessibleActionInterface::pressAction());
        EXPECT_EQ(clicked.count(), 1);
        // A slot that cannot be chosen now is not chosen by a press either.
        slot->setEnabled(false);
        actions->doAction(QAccessibleActionInterface::pressAction());
        EXPECT_EQ(clicked.count(), 1);
    }
}

} // namespace
