#pragma once

#include "platform/app_paths.h"

namespace qm::platform {
class Dialogs;
class SettingsStore;
class DesktopIntegration;
class Speaker;
class SpeechEngine;
class AudioSink;
} // namespace qm::platform

namespace qm::app {

// What the main window is given by whoever starts it: the program's folders, its settings,
// its dialogs and the desktop registration. Tests hand in scripted dialogs and temporary folders.
struct AppServices {
    platform::AppPaths paths;
    platform::SettingsStore& settings;
    platform::Dialogs& dialogs;
    platform::DesktopIntegration& desktop;
    QString programFile; // the running program's full path
    // The voice and the output for recorded words, made once by the process. Without them the
    // program shows its prompts without speech.
    platform::SpeechEngine* speechEngine = nullptr;
    platform::AudioSink* recordingSink = nullptr;
    // The Quick Tips window at start-up when the settings ask for it (tests about other things
    // start without it).
    bool quickTipsAtStart = true;
};

} // namespace qm::app
