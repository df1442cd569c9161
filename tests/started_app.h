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
    AppPaths paths;
    ScriptedDialogs dialogs;
    std::unique_ptr<SettingsBackend> backend;
    std::unique_ptr<DesktopIntegration> desktop;
    std::unique_ptr<SettingsStore> settings;
    std::unique_ptr<AppServices> services;
    std::unique_ptr<MainWindow> window;
    // Set both to start the window with a voice.
    SpeechEngine* speechEngine = nullptr;
    AudioSink* recordingSink = nullptr;

    StartedApp()
    {
        // The program folder is the build's (dictionaries); the user folder is private.
        paths = AppPaths::resolve(QStringLiteral(QM_BIN_DIR));
        paths.userFolder = home.path() + QStringLiteral("/user");
        backend = std::make_unique<SettingsBackend>(paths.configFile);
        desktop = std::make_unique<DesktopIntegration>(home.dataHome());
        settings = std::make_unique<SettingsStore>(*backend, dialogs, desktop.get());
    }

    MainWindow& start(const QString& documentName = QString())
    {
        window.reset();
        services = std::make_unique<AppServices>(AppServices{
            paths, *settings, dialogs, *desktop, QStringLiteral("/opt/Quill mate/bin/quillmate"),
            speechEngine, recordingSink});
        window = std::make_unique<MainWindow>(*services);
        window->FormLoad(documentName);
        return *window;
    }

    QString setting(const QString& name) const
    {
        return settings->ReadSetting(name).value_or(QStringLiteral("<missing>"));
    }
};

} // namespace qmtest
