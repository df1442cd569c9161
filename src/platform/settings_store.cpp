/*
 * Wraps a SettingsBackend and an optional DesktopIntegration. It turns failed writes into at most
 * one message box per store object, and parses stored text into numbers and flags.
 */
#include "platform/settings_store.h"

#include "platform/desktop_integration.h"
#include "platform/dialogs.h"

#include <cmath>

namespace qm::platform {

namespace {
const QString kProgramName = QStringLiteral("Quillmate");
}

SettingsStore::SettingsStore(SettingsBackend& backend, Dialogs& dialogs,
                             DesktopIntegration* desktop)
    : backend_(backend), dialogs_(dialogs), desktop_(desktop)
{
}

std::optional<QString> SettingsStore::ReadSetting(const QString& name) const
{
    return backend_.read(name);
}

void SettingsStore::report(SettingsBackend::WriteResult result, const QString& reason)
{
    if (result == SettingsBackend::WriteResult::Ok || reported_)
        return;
    // Once a run: a full disk would otherwise bring a box for every setting that changes. The
    // values still hold for this run.
    reported_ = true;
    // The result picks the first line; a reason, when given, adds the file path and the system's
    // words.
    QString text = result == SettingsBackend::WriteResult::CannotOpenStore
                       ? QStringLiteral("Could not open registry key.")
                       : QStringLiteral("Could not open key.");
    if (!reason.isEmpty())
        text += QStringLiteral("\nThe settings file %1 could not be written: %2")
                    .arg(backend_.filePath(), reason);
    dialogs_.inform(text, kProgramName);
}

bool SettingsStore::WriteSetting(const QString& name, const QString& text)
{
    QString reason;
    const auto result = backend_.write(name, text, &reason);
    report(result, reason);
    return result == SettingsBackend::WriteResult::Ok;
}

bool SettingsStore::WriteClassKey(const QString& keyPath, const QString& valueName,
                                  const QString& text)
{
    if (!desktop_) {
        // With no desktop integration there is no reason text, so the message is the bare first
        // line.
        report(SettingsBackend::WriteResult::CannotOpenStore);
        return false;
    }
    if (!desktop_->WriteClassKey(keyPath, valueName, text)) {
        report(SettingsBackend::WriteResult::CannotSetValue);
        return false;
    }
    return true;
}

double SettingsStore::numberOf(const std::optional<QString>& value)
{
    if (!value)
        return 0.0;
    // Like a reader that takes the leading number of the text and ignores the rest.
    const QString t = value->trimmed();
    // Scans an optional sign, digits and an optional fraction, then converts only that prefix. "
    // 12.5cm" gives 12.5, "1e3" gives 1 because exponents are not scanned, and "+" or "." give 0.
    qsizetype end = 0;
    if (end < t.size() && (t[end] == u'-' || t[end] == u'+'))
        ++end;
    bool digits = false;
    while (end < t.size() && t[end].isDigit()) {
        ++end;
        digits = true;
    }
    if (end < t.size() && t[end] == u'.') {
        ++end;
        while (end < t.size() && t[end].isDigit()) {
            ++end;
            digits = true;
        }
    }
    if (!digits)
        return 0.0;
    bool ok = false;
    const double d = t.left(end).toDouble(&ok);
    return ok && std::isfinite(d) ? d : 0.0;
}

bool SettingsStore::flagOf(const std::optional<QString>& value)
{
    if (!value)
        return false;
    const QString t = value->trimmed();
    // True and False match in any case. Other text is true when its leading number is not zero, so
    // "-1" is true and "yes" is false.
    if (t.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QStringLiteral("False"), Qt::CaseInsensitive) == 0)
        return false;
    return numberOf(t) != 0.0;
}

} // namespace qm::platform
