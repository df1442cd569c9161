#pragma once

#include "platform/app_paths.h"

class Dialogs;
class SettingsStore;
class DesktopIntegration;
class Speaker;

// What the main window is given by whoever starts it: the program's folders, its settings,
// its dialogs and the desktop registration. Tests hand in scripted dialogs and temporary folders.
struct AppServices {
    AppPaths paths;
    SettingsStore& settings;
    Dialogs& dialogs;
    DesktopIntegration& desktop;
    QString programFile; // the running program's full path
    Speaker* speaker = nullptr; // the voice; none: prompts are shown without speech
};
