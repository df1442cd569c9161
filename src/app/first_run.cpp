/*
 * Prepares the settings store for a first run and keeps older stores and the document type
 * registration current. firstRunPage turns screen metrics into page measures in twips, and
 * writeFirstRunSettings writes them among fixed defaults; the load step calls it only when
 * isFirstRun finds no Font setting. registerDocumentType writes the class keys for ".qmr", and
 * keepDocumentTypeRegistered rewrites them on each start before asking the desktop to pick them
 * up. repairOlderSettings fills in keys that a store without "OldC" lacks.
 */
#include "app/first_run.h"

#include "app/screen_metrics.h"
#include "app/window_settings.h"
#include "assistant/assistant_settings.h"
#include "documents/documents_settings.h"
#include "editor/editor_settings.h"
#include "help/help_settings.h"
#include "printing/printing_settings.h"
#include "speech/speech_settings.h"
#include "platform/desktop_integration.h"
#include "platform/settings_store.h"

#include <cmath>

using qm::platform::SettingsStore;

namespace qm::app {

namespace {

// Whole twips, halves to even, as a 32-bit page variable takes them.
int twips(double v) { return static_cast<int>(std::nearbyint(v)); }

QString num(int v) { return QString::number(v); }

} // namespace

// Millimetre sizes are scaled by the metrics' per-axis factors: with an mW of 56.7, the width 210
// gives twips(11907.0) = 11907 and the 10 mm side margins give 567.
FirstRunPage firstRunPage(const ScreenMetrics& m)
{
    FirstRunPage p;
    p.pageW = twips(210 * m.mW);
    p.pageH = twips(297 * m.mH);
    p.margeL = p.margeR = twips(10 * m.mW);
    p.margeT = p.margeB = twips(30 * m.mH);
    return p;
}

bool isFirstRun(const SettingsStore& settings)
{
    // Only the Font key decides this, so a store that has Font but lacks other keys is not a first
    // run; repairOlderSettings fills in some of those.
    return !settings.ReadSetting(editor::settings::Font).has_value();
}

void writeFirstRunSettings(SettingsStore& s, const ScreenMetrics& m, const QString& defaultDocuments)
{
    const FirstRunPage p = firstRunPage(m);
    const auto w = [&s](QLatin1StringView name, const QString& value) {
        s.WriteSetting(name, value);
    };
    // In this order: the settings file keeps the order of first writing.
    w(editor::settings::Font, QStringLiteral("Arial"));
    w(editor::settings::FontSize, QStringLiteral("12"));
    w(printing::settings::margeB, num(p.margeB));
    w(printing::settings::margeL, num(p.margeL));
    w(printing::settings::margeR, num(p.margeR));
    w(printing::settings::margeT, num(p.margeT));
    w(printing::settings::pageH, num(p.pageH));
    w(printing::settings::pageW, num(p.pageW));
    w(printing::settings::pageSize, QStringLiteral("A4"));
    w(printing::settings::Orient, QStringLiteral("1"));
    w(documents::settings::AutoSave, QStringLiteral("5"));
    // WinState "2" is read back as maximised by the window placement, so the full-screen size
    // written next is only the restored size.
    w(settings::WinState, QStringLiteral("2"));
    w(settings::FormWidth, num(m.screenWidthTwips));
    w(settings::FormHeight, num(m.screenHeightTwips));
    w(settings::FormTop, QStringLiteral("0"));
    w(settings::FormLeft, QStringLiteral("0"));
    w(assistant::settings::Depth, QStringLiteral("25"));
    w(assistant::settings::TypeIt, QStringLiteral("False"));
    w(assistant::settings::PerDic, QStringLiteral("False"));
    w(assistant::settings::TypeDly, QStringLiteral("10"));
    w(help::settings::Full, QStringLiteral("True"));
    w(speech::settings::All, QStringLiteral("1"));
    w(speech::settings::Sex, QStringLiteral("2"));
    w(settings::Tips, QStringLiteral("True"));
    w(assistant::settings::Sent, QStringLiteral("False"));
    w(settings::WakeUp, QStringLiteral("False"));
    w(settings::OldV, QStringLiteral("True"));
    w(documents::settings::DfltDir, defaultDocuments);
    w(help::settings::Hom, QStringLiteral("True"));
    w(assistant::settings::Rec, QStringLiteral("False"));
    w(editor::settings::SysCol, QStringLiteral("True"));
    // Writing OldC here as well makes a later repairOlderSettings return false without changing
    // anything.
    w(editor::settings::OldC, QStringLiteral("16777215"));
    w(speech::settings::Speed, QStringLiteral("180"));
}

void registerDocumentType(SettingsStore& s, const QString& programFile, const QString& iconFile)
{
    const QString type = QStringLiteral("Quillmate Document");
    // Each key is written with an empty value name, so it sets that key's default value: the
    // extension points at the type name, and the type holds the icon (index 0) and the open
    // command, where "%1" receives the document's path.
    s.WriteClassKey(QStringLiteral(".qmr"), QString(), type);
    s.WriteClassKey(type, QString(), type);
    s.WriteClassKey(type + QStringLiteral("\\DefaultIcon"), QString(), iconFile + QStringLiteral(",0"));
    s.WriteClassKey(type + QStringLiteral("\\Shell\\Open\\Command"), QString(),
                    programFile + QStringLiteral(" %1"));
}

bool keepDocumentTypeRegistered(SettingsStore& s, platform::DesktopIntegration& desktop,
                                bool firstRun, const QString& programFile, const QString& iconFile,
                                QString* error)
{
    // The entries are recorded on every start, so a later start knows what the files should say.
    registerDocumentType(s, programFile, iconFile);
    // A first run only announces the change; later starts ask the desktop to refresh. The return
    // value and any reason in error come straight from the desktop call.
    return firstRun ? desktop.NotifyAssociationsChanged(error) : desktop.RefreshAssociations(error);
}

bool repairOlderSettings(SettingsStore& s)
{
    if (s.ReadSetting(editor::settings::OldC).has_value())
        return false;
    s.WriteSetting(editor::settings::OldC, QStringLiteral("16777215"));
    const auto writeIfMissing = [&s](QLatin1StringView name, const QString& value) {
        if (!s.ReadSetting(name).has_value())
            s.WriteSetting(name, value);
    };
    writeIfMissing(editor::settings::SysCol, QStringLiteral("True"));
    writeIfMissing(help::settings::Hom, QStringLiteral("True"));
    writeIfMissing(assistant::settings::Rec, QStringLiteral("False"));
    writeIfMissing(speech::settings::Speed, QStringLiteral("180"));
    return true;
}

} // namespace qm::app
