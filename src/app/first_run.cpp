#include "app/first_run.h"

#include "app/screen_metrics.h"
#include "platform/settings_store.h"

#include <cmath>

using qm::platform::SettingsStore;

namespace qm::app {

namespace {

// Whole twips, halves to even, as a 32-bit page variable takes them.
int twips(double v) { return static_cast<int>(std::nearbyint(v)); }

QString num(int v) { return QString::number(v); }

} // namespace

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
    return !settings.ReadSetting(QStringLiteral("Font")).has_value();
}

void writeFirstRunSettings(SettingsStore& s, const ScreenMetrics& m, const QString& defaultDocuments)
{
    const FirstRunPage p = firstRunPage(m);
    const auto w = [&s](const char* name, const QString& value) {
        s.WriteSetting(QString::fromLatin1(name), value);
    };
    w("Font", QStringLiteral("Arial"));
    w("FontSize", QStringLiteral("12"));
    w("margeB", num(p.margeB));
    w("margeL", num(p.margeL));
    w("margeR", num(p.margeR));
    w("margeT", num(p.margeT));
    w("pageH", num(p.pageH));
    w("pageW", num(p.pageW));
    w("pageSize", QStringLiteral("A4"));
    w("Orient", QStringLiteral("1"));
    w("AutoSave", QStringLiteral("5"));
    w("WinState", QStringLiteral("2"));
    w("FormWidth", num(m.screenWidthTwips));
    w("FormHeight", num(m.screenHeightTwips));
    w("FormTop", QStringLiteral("0"));
    w("FormLeft", QStringLiteral("0"));
    w("Depth", QStringLiteral("25"));
    w("TypeIt", QStringLiteral("False"));
    w("PerDic", QStringLiteral("False"));
    w("TypeDly", QStringLiteral("10"));
    w("Full", QStringLiteral("True"));
    w("All", QStringLiteral("1"));
    w("Sex", QStringLiteral("2"));
    w("Tips", QStringLiteral("True"));
    w("Sent", QStringLiteral("False"));
    w("WakeUp", QStringLiteral("False"));
    w("OldV", QStringLiteral("True"));
    w("DfltDir", defaultDocuments);
    w("Hom", QStringLiteral("True"));
    w("Rec", QStringLiteral("False"));
    w("SysCol", QStringLiteral("True"));
    w("OldC", QStringLiteral("16777215"));
    w("Speed", QStringLiteral("180"));
}

void registerDocumentType(SettingsStore& s, const QString& programFile, const QString& iconFile)
{
    const QString type = QStringLiteral("Quillmate Document");
    s.WriteClassKey(QStringLiteral(".qmr"), QString(), type);
    s.WriteClassKey(type, QString(), type);
    s.WriteClassKey(type + QStringLiteral("\\DefaultIcon"), QString(), iconFile + QStringLiteral(",0"));
    s.WriteClassKey(type + QStringLiteral("\\Shell\\Open\\Command"), QString(),
                    programFile + QStringLiteral(" %1"));
}

bool repairOlderSettings(SettingsStore& s)
{
    if (s.ReadSetting(QStringLiteral("OldC")).has_value())
        return false;
    s.WriteSetting(QStringLiteral("OldC"), QStringLiteral("16777215"));
    const auto writeIfMissing = [&s](const QString& name, const QString& value) {
        if (!s.ReadSetting(name).has_value())
            s.WriteSetting(name, value);
    };
    writeIfMissing(QStringLiteral("SysCol"), QStringLiteral("True"));
    writeIfMissing(QStringLiteral("Hom"), QStringLiteral("True"));
    writeIfMissing(QStringLiteral("Rec"), QStringLiteral("False"));
    writeIfMissing(QStringLiteral("Speed"), QStringLiteral("180"));
    return true;
}

} // namespace qm::app
