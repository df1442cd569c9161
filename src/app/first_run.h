#pragma once

#include <QString>

namespace qm::platform {
class DesktopIntegration;
class SettingsStore;
} // namespace qm::platform

namespace qm::app {

struct ScreenMetrics;

// The page a first run starts with: A4 portrait, 10 mm side margins, 30 mm top and bottom.
struct FirstRunPage {
    int pageW = 0, pageH = 0;
    int margeL = 0, margeR = 0, margeT = 0, margeB = 0;
};

FirstRunPage firstRunPage(const ScreenMetrics& m);

// A first run is recognised only by the missing "Font" setting.
bool isFirstRun(const platform::SettingsStore& settings);

// Writes every first-run setting, in the order the program has always written them.
// defaultDocuments: the folder the open and save dialogs start in.
void writeFirstRunSettings(platform::SettingsStore& settings, const ScreenMetrics& m,
                           const QString& defaultDocuments);

// Registers the document type: the four desktop entries, then tells the desktop.
// programFile: the program to open documents with; iconFile: its icon.
void registerDocumentType(platform::SettingsStore& settings, const QString& programFile,
                          const QString& iconFile);

// Keeps the document type registered, on every start: a first run writes what an install did not
// provide; a later start brings the files an earlier run wrote up to date when the program has
// moved, and takes them back once an install provides its own. Returns false with a reason when
// a file cannot be written.
bool keepDocumentTypeRegistered(platform::SettingsStore& settings,
                                platform::DesktopIntegration& desktop, bool firstRun,
                                const QString& programFile, const QString& iconFile,
                                QString* error = nullptr);

// Settings left by an older version lack "OldC": write it and, each only if missing,
// "SysCol", "Hom", "Rec" and "Speed". Returns true when it repaired anything.
bool repairOlderSettings(platform::SettingsStore& settings);

} // namespace qm::app
