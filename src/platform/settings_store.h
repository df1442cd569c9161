#pragma once

#include "platform/settings_backend.h"

#include <QString>

#include <optional>

namespace qm::platform {

class Dialogs;
class DesktopIntegration;

// The program's access to its settings: read one value, write one value, and write a document
// type entry for the desktop. Reads never report; the first failed write of a run says so in a
// message box (which file, and why), and the caller goes on.
class SettingsStore {
public:
    SettingsStore(SettingsBackend& backend, Dialogs& dialogs,
                  DesktopIntegration* desktop = nullptr);

    std::optional<QString> ReadSetting(const QString& name) const;
    // Returns false when the write failed (after the message was shown).
    bool WriteSetting(const QString& name, const QString& text);
    // A document type entry: keyPath like "Quillmate Document\Shell\Open\Command"; an empty
    // valueName is the key's default value.
    bool WriteClassKey(const QString& keyPath, const QString& valueName, const QString& text);

    // How every reader turns a stored text into a flag or a number.
    static bool flagOf(const std::optional<QString>& value);
    static double numberOf(const std::optional<QString>& value);
    static QString flagText(bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); }

    bool ReadFlag(const QString& name) const { return flagOf(ReadSetting(name)); }
    double ReadNumber(const QString& name) const { return numberOf(ReadSetting(name)); }

    SettingsBackend& backend() { return backend_; }

private:
    void report(SettingsBackend::WriteResult result, const QString& reason = QString());

    SettingsBackend& backend_;
    Dialogs& dialogs_;
    DesktopIntegration* desktop_;
    bool reported_ = false; // a failed write has been reported this run
};

} // namespace qm::platform
