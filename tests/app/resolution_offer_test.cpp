// The start-up offer of a larger screen: asked once on a small screen, its answer kept in
// "result", and the screen never changed.
#include "app/resolution_offer.h"
#include "private_home.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>

using qm::app::OfferResolution;
using qm::app::ResolutionOffer;
using qm::platform::DialogAnswer;

namespace {

TEST(ResolutionOffer, ASmallScreenIsOfferedALargerOneOnceAndTheAnswerIsKept)
{
    // One start-up per row: the screen size, the stored "result" before (nullptr when absent), the
    // answer queued for the box, and the expected outcome, box count and stored value afterwards
    // ("<missing>" when absent).
    struct Case {
        const char* name;
        int width, height;
        const char* stored; // nullptr: missing before
        std::optional<DialogAnswer> answer;
        ResolutionOffer outcome;
        int boxes;
        const char* after; // the setting afterwards
    };
    const Case cases[] = {
        {"1024 x 768, not asked yet, Yes", 1024, 768, nullptr, DialogAnswer::Yes,
         ResolutionOffer::Asked, 2, "True"},
        {"1024 x 768, not asked yet, No", 1024, 768, nullptr, DialogAnswer::No,
         ResolutionOffer::Asked, 1, "False"},
        // Closed unanswered: asked again at the next start.
        {"800 x 600, closed", 800, 600, nullptr, DialogAnswer::Cancel, ResolutionOffer::Asked, 1,
         "<missing>"},
        {"1280 x 1024, not asked yet", 1280, 1024, nullptr, std::nullopt,
         ResolutionOffer::NotNeeded, 0, "<missing>"},
        {"1920 x 1080, not asked yet", 1920, 1080, nullptr, std::nullopt,
         ResolutionOffer::NotNeeded, 0, "<missing>"},
        // "True" would have switched an 800 x 600 screen without a question: here it stays.
        {"800 x 600, True", 800, 600, "True", std::nullopt, ResolutionOffer::LeftAlone, 0, "True"},
        {"1024 x 768, True", 1024, 768, "True", std::nullopt, ResolutionOffer::NotNeeded, 0,
         "True"},
        {"800 x 600, False", 800, 600, "False", std::nullopt, ResolutionOffer::NotNeeded, 0,
         "False"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh private home per row, so no row's stored answer reaches the next.
        qmtest::PrivateHome h;
        if (c.stored) {
            ASSERT_TRUE(h.settings->WriteSetting("result", c.stored));
        }
        // An answer is queued only for rows that expect a box; NotNeeded and LeftAlone rows show
        // none.
        if (c.answer)
            h.dialogs.queueAnswer(*c.answer);
        EXPECT_EQ(OfferResolution(*h.settings, h.dialogs, c.width, c.height), c.outcome);
        // Yes is followed by a second box, so its row counts two; No and Cancel count one.
        ASSERT_EQ(h.dialogs.shown().size(), static_cast<size_t>(c.boxes));
        EXPECT_EQ(h.setting("result"), c.after);
        if (c.boxes == 0)
            continue;
        // In every asked row the first box is the same Yes/No question, naming the current size
        // and the 1280 x 1024 it suggests.
        const auto& q = h.dialogs.shown().front().message;
        EXPECT_EQ(q.title, "Resolution");
        EXPECT_EQ(q.buttons, qm::platform::DialogButtons::YesNo);
        EXPECT_TRUE(q.text.startsWith(
            QStringLiteral("You are using a resolution of\n%1 x %2\n").arg(c.width).arg(c.height)));
        EXPECT_TRUE(q.text.contains("1280 x 1024(or higher)"));
        // It says plainly that the screen is not changed.
        EXPECT_TRUE(q.text.contains("Quillmate cannot change the screen"));
        // Only the Yes row has a second box, and it mentions Displays.
        if (c.boxes == 2) {
            EXPECT_TRUE(h.dialogs.shown().back().message.text.contains("Displays"));
        }
    }
}

TEST(ResolutionOffer, AnAnsweredOfferIsNotMadeAgainAndTheScreenIsNeverChanged)
{
    qmtest::PrivateHome h;
    const QSize before = QGuiApplication::primaryScreen()->size();
    h.dialogs.queueAnswer(DialogAnswer::Yes);
    // The first call asks, and Yes is stored as "True"; the second call then finds a 1024 x 768
    // screen with "True" and, as in the table, returns NotNeeded without a box.
    EXPECT_EQ(OfferResolution(*h.settings, h.dialogs, 1024, 768), ResolutionOffer::Asked);
    h.dialogs.clearShown();
    EXPECT_EQ(OfferResolution(*h.settings, h.dialogs, 1024, 768), ResolutionOffer::NotNeeded);
    EXPECT_TRUE(h.dialogs.shown().empty());
    // The primary screen keeps the size it had before both calls, so a Yes only stores the answer.
    EXPECT_EQ(QGuiApplication::primaryScreen()->size(), before);
}

} // namespace
