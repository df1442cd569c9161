#pragma once

// A main window started in a private home, with scripted dialogs and the real settings file.
#include "app/main_window.h"
#include "platform/app_paths.h"
#include "platform/desktop_integration.h"
#include "platform/dialogs.h"
#include "platform/settings_backend.h"
#include "platform/settings_store.h"
#include "test_support.h"

#include <memory>

namespace qmtest {

struct StartedApp {
    TempHome home;
    qm::platform::AppPaths paths;
    qm::platform::ScriptedDialogs dialogs;
    std::unique_ptr<qm::platform::SettingsBackend> backend;
    std::unique_ptr<qm::platform::DesktopIntegration> desktop;
    std::unique_ptr<qm::platform::SettingsStore> settings;
    std::unique_ptr<qm::app::AppServices> services;
    std::unique_ptr<qm::app::MainWindow> window;
    // Set both to start the window with a voice.
    qm::platform::SpeechEngine* speechEngine = nullptr;
    qm::platform::AudioSink* recordingSink = nullptr;

    StartedApp()
    {
        // The program folder is the build's (dictionaries); the user folder is private.
        paths = qm::platform::AppPaths::resolve(QStringLiteral(QM_BIN_DIR));
        paths.userFolder = home.path() + QStringLiteral("/user");
        backend = std::make_unique<qm::platform::SettingsBackend>(paths.configFile);
        desktop = std::make_unique<qm::platform::DesktopIntegration>(home.dataHome());
        settings = std::make_unique<qm::platform::SettingsStore>(*backend, dialogs, desktop.get());
    }

    qm::app::MainWindow& start(const QString& documentName = QString())
    {
        window.reset();
        services = std::make_unique<qm::app::AppServices>(qm::app::AppServices{
            paths, *settings, dialogs, *desktop, QStringLiteral("/opt/Quill mate/bin/quillmate"),
            speechEngine, recordingSink});
        window = std::make_unique<qm::app::MainWindow>(*services);
        window->FormLoad(documentName);
        return *window;
    }

    QString setting(const QString& name) const
    {
        return settings->ReadSetting(name).value_or(QStringLiteral("<missing>"));
    }
};

} // namespace qmtest
