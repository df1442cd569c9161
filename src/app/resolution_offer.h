#pragma once

namespace qm::platform {
class Dialogs;
class SettingsStore;
} // namespace qm::platform

namespace qm::app {

enum class ResolutionOffer {
    NotNeeded, // the screen is large enough, or the question was answered before
    Asked,     // the question was put (its answer, if any, is in "result")
    LeftAlone, // "result" asks for a larger screen: on this desktop the screen stays as it is
};

// The start-up offer of a larger screen, for a screen of oldX by oldY pixels. A Linux desktop
// gives a program no screen mode to change, so the question asks once whether the user wants
// to be shown how to do it, keeps the answer in "result" and never changes the screen; nothing
// then needs restoring at exit.
ResolutionOffer OfferResolution(platform::SettingsStore& settings, platform::Dialogs& dialogs,
                                int oldX, int oldY);

} // namespace qm::app
