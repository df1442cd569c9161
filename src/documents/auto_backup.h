#pragma once

#include "documents/document_state.h"
#include "documents/live_backups.h"

#include <QString>

#include <vector>

class QTimer;

namespace qm::platform {
class SettingsStore;
class SpokenPrompts;
} // namespace qm::platform

namespace qm::documents {

class DocumentFiles;

// The timed back-up copy beside the document, the interval box, the recovery question at
// start-up and what happens to back-up files when the program closes.
class AutoBackup {
public:
    AutoBackup(qm::documents::DocumentState& state, DocumentFiles& files,
               platform::SettingsStore& settings, platform::SpokenPrompts& prompts, QTimer& timer1);

    // At start-up: MinS from the stored interval, and the timer to match.
    void loadInterval();
    // Switches the timer on (60 s) or off according to MinS.
    void applyInterval();
    // The " Auto Back" button: asks for the interval; returns the button's new caption.
    QString askInterval();
    static QString captionFor(double minutes);

    // One tick of Timer1. previewShown: the print preview is up (nothing happens then).
    void tick(bool previewShown = false);
    int minuteCounter() const { return minutes_; }

    // Start-up found back-ups newer than their documents and no document was named: each is
    // offered in turn until one is opened. Returns true when one was opened; otherwise the
    // document is the empty untitledPath. The ones not offered stay for the next start.
    bool recover(const std::vector<LiveBackups::Found>& backups, const QString& untitledPath);

    // After the closing question was answered Yes or No. systemShutdown: the session is ending.
    void onClosing(bool systemShutdown, bool documentEmpty);

private:
    qm::documents::DocumentState& state_;
    DocumentFiles& files_;
    platform::SettingsStore& settings_;
    platform::SpokenPrompts& prompts_;
    QTimer& timer1_;
    int minutes_ = 0;
};

} // namespace qm::documents
