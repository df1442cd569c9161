/*
 * Puts the start-up question about a larger screen and never changes the screen itself. A stored
 * "result" means the question was answered before, and the function returns at once. Otherwise a
 * screen at least 1280 wide needs nothing. A narrower one gets a Yes/No question, whose answer is
 * stored; Yes is followed by a box of instructions.
 */
#include "app/resolution_offer.h"

#include "app/app_log.h"
#include "app/window_settings.h"
#include "platform/dialogs.h"
#include "platform/settings_store.h"

using qm::platform::DialogAnswer;
using qm::platform::DialogButtons;
using qm::platform::DialogIcon;
using qm::platform::MessageRequest;

namespace qm::app {

namespace {

// Below this width the pictures and panels are cramped.
constexpr int kWantedWidth = 1280;
// With "result" true, a screen narrower than this would have been switched to 1024 x 768.
constexpr int kSmallWidth = 1024;

} // namespace

ResolutionOffer OfferResolution(platform::SettingsStore& settings, platform::Dialogs& dialogs,
                                int oldX, int oldY)
{
    const auto result = settings.ReadSetting(settings::result);
    // For example, result true on an 800-wide screen is logged and gives LeftAlone; result true at
    // 1024 wide, or result false, gives NotNeeded.
    if (result) {
        if (platform::SettingsStore::flagOf(result) && oldX < kSmallWidth) {
            qCInfo(lcApp) << "the screen is" << oldX << "x" << oldY
                          << "- a program cannot change it here, so it stays as it is";
            return ResolutionOffer::LeftAlone;
        }
        return ResolutionOffer::NotNeeded;
    }
    // For example, a 1366-wide screen is never asked; a 1024-wide one is.
    if (oldX >= kWantedWidth)
        return ResolutionOffer::NotNeeded;

    MessageRequest q;
    q.title = QStringLiteral("Resolution");
    q.icon = DialogIcon::Question;
    q.buttons = DialogButtons::YesNo;
    q.text = QStringLiteral("You are using a resolution of\n%1 x %2\n"
                            "'Quillmate's' graphics are better viewed at a resolution of\n"
                            "1280 x 1024(or higher)\n"
                            "Quillmate cannot change the screen on this computer.\n"
                            "Would you like to see how to change it yourself?")
                 .arg(oldX)
                 .arg(oldY);
    const DialogAnswer a = dialogs.message(q);
    // Nothing is stored, so the question comes back at the next start.
    if (a != DialogAnswer::Yes && a != DialogAnswer::No)
        return ResolutionOffer::Asked; // closed unanswered: asked again next time
    // The answer is kept before the instructions appear, so closing that box does not bring the
    // question back.
    settings.WriteSetting(settings::result,
                          platform::SettingsStore::flagText(a == DialogAnswer::Yes));
    if (a == DialogAnswer::Yes) {
        MessageRequest how;
        how.title = QStringLiteral("Resolution");
        how.icon = DialogIcon::Information;
        how.text = QStringLiteral("To make the screen bigger:\n"
                                  "1. Open your computer's Settings.\n"
                                  "2. Choose Displays (or Screen).\n"
                                  "3. Choose 1280 x 1024 or more.\n"
                                  "Quillmate fits itself to any screen, so you can also keep "
                                  "the screen as it is.");
        dialogs.message(how);
    }
    return ResolutionOffer::Asked;
}

} // namespace qm::app
