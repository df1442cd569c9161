#pragma once

// A main window started in a private home, with scripted dialogs and the real settings file.
#include "app/main_window.h"
#include "private_home.h"

#include <memory>

namespace qmtest {

struct StartedApp : PrivateHome {
    std::unique_ptr<qm::app::AppServices> services;
    std::unique_ptr<qm::app::MainWindow> window;
    // Set both to start the window with a voice.
    qm::platform::SpeechEngine* speechEngine = nullptr;
    qm::platform::AudioSink* recordingSink = nullptr;
    // Quick Tips at start-up, as the settings say; off for tests about other things.
    bool quickTipsAtStart = false;

    qm::app::MainWindow& start(const QString& documentName = QString())
    {
        window.reset();
        dialogs.newSession();
        services = std::make_unique<qm::app::AppServices>(qm::app::AppServices{
            paths, *settings, dialogs, *desktop, QStringLiteral("/opt/Quill mate/bin/quillmate"),
            speechEngine, recordingSink, quickTipsAtStart});
        window = std::make_unique<qm::app::MainWindow>(*services);
        window->FormLoad(documentName);
        return *window;
    }
};

} // namespace qmtest
