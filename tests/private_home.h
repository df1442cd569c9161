#pragma once

// A private home for one test: the build's program folder (dictionaries, pictures), a user
// folder of its own, the real settings file in it, and scripted dialogs.
#include "platform/app_paths.h"
#include "platform/desktop_integration.h"
#include "platform/dialogs.h"
#include "platform/settings_backend.h"
#include "platform/settings_store.h"
#include "test_support.h"

#include <memory>

namespace qmtest {

struct PrivateHome {
    TempHome home;
    qm::platform::AppPaths paths;
    qm::platform::ScriptedDialogs dialogs;
    std::unique_ptr<qm::platform::SettingsBackend> backend;
    std::unique_ptr<qm::platform::DesktopIntegration> desktop;
    std::unique_ptr<qm::platform::SettingsStore> settings;

    PrivateHome()
    {
        paths = qm::platform::AppPaths::resolve(QStringLiteral(QM_BIN_DIR));
        paths.userFolder = home.path() + QStringLiteral("/user");
        backend = std::make_unique<qm::platform::SettingsBackend>(paths.configFile);
        // The machine's own data folders are left out: an install of the program there must
        // not change what a test sees.
        desktop = std::make_unique<qm::platform::DesktopIntegration>(
            home.dataHome(), QStringList{home.path() + QStringLiteral("/system-data")});
        settings = std::make_unique<qm::platform::SettingsStore>(*backend, dialogs, desktop.get());
    }

    QString setting(const QString& name) const
    {
        return settings->ReadSetting(name).value_or(QStringLiteral("<missing>"));
    }
};

} // namespace qmtest
