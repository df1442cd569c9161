// The About box: the program's picture, its version and the build date.
#include "help/about_box.h"
#include "platform/dialogs.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

namespace {

using qm::help::AboutBox;

// Versions of one to four dot-separated numbers are padded with zeros to four parts. Empty text,
// words, five parts or an empty part all give an empty string.
TEST(AboutBox, VersionIsFourNumbers)
{
    const std::vector<std::pair<QString, QString>> cases{
        {"0.1", "0.1.0.0"}, {"2.5.7", "2.5.7.0"}, {"1.2.3.4", "1.2.3.4"}, {"", ""},
        {"one", ""},        {"1.2.3.4.5", ""},    {"1..2", ""},
    };
    for (const auto& [given, shown] : cases)
        EXPECT_EQ(qm::help::fourPartVersion(given), shown) << given.toStdString();
}

// The date "2026-12-14" is shown as "Built on 14 December 2026". No message is raised, and Close
// hides the frameless box.
TEST(AboutBox, ShowsVersionAndBuildDate)
{
    qm::platform::ScriptedDialogs dialogs;
    // The share directory macro joins the literal at compile time.
    AboutBox box(QStringLiteral(QM_BUILD_SHARE_DIR "/Gra/quillmate.svg"), {"0.1", "2026-12-14"},
                 dialogs);
    EXPECT_EQ(box.Label1()->text(), "Version 0.1.0.0");
    EXPECT_EQ(box.labBuilt()->text(), "Built on 14 December 2026");
    EXPECT_FALSE(box.Picture1()->pixmap().isNull());
    EXPECT_EQ(box.Command1()->text(), "Close");
    EXPECT_TRUE(box.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(dialogs.messageTexts().isEmpty());
    box.show();
    box.Command1()->click();
    EXPECT_FALSE(box.isVisible());
}

// An empty version raises exactly one message, leaves "Version " with nothing after it and hides
// the build label.
TEST(AboutBox, WithoutAVersionSaysSoOnce)
{
    qm::platform::ScriptedDialogs dialogs;
    AboutBox box(QStringLiteral(QM_BUILD_SHARE_DIR "/Gra/quillmate.svg"), {"", ""}, dialogs);
    EXPECT_EQ(dialogs.messageTexts(), QStringList{"No Version Info available!"});
    EXPECT_EQ(box.Label1()->text(), "Version ");
    EXPECT_TRUE(box.labBuilt()->isHidden());
}

} // namespace
