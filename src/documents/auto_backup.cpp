/*
 * Keeps the timed back-up copy of the document. Timer1 fires once a minute while MinS is positive.
 * tick counts those minutes and asks DocumentFiles for an autosave once the count reaches MinS,
 * which needs a named document. askInterval changes MinS from a spoken input box, stores it and
 * restarts the timer. At start-up, recover offers back-ups found by LiveBackups, and onClosing
 * decides at exit which back-up files stay on disk.
 */
#include "documents/auto_backup.h"
#include "documents/documents_settings.h"

#include "documents/document_files.h"
#include "platform/dialogs.h"
#include "platform/settings_store.h"
#include "platform/spoken_prompts.h"

#include <QFile>
#include <QFileInfo>
#include <QTimer>

using qm::platform::InputRequest;
using qm::platform::SettingsStore;
using qm::platform::SpokenPrompts;

namespace qm::documents {

namespace {

// A number as the platform writes it: positive values with a leading space.
QString shownNumber(double v)
{
    const QString n = QString::number(v);
    // 5 is written as " 5" and -2 as "-2", so the box opens with the interval as the platform
    // shows it.
    return v >= 0 ? u' ' + n : n;
}

} // namespace

AutoBackup::AutoBackup(qm::documents::DocumentState& state, DocumentFiles& files,
                       SettingsStore& settings, SpokenPrompts& prompts, QTimer& timer1)
    : state_(state), files_(files), settings_(settings), prompts_(prompts), timer1_(timer1)
{
}

void AutoBackup::loadInterval()
{
    state_.MinS = settings_.ReadNumber(settings::AutoSave);
    applyInterval();
}

void AutoBackup::applyInterval()
{
    if (state_.MinS > 0) {
        // The timer always ticks every minute. The interval itself is counted in tick, so with
        // MinS 5 a copy is written on every fifth tick.
        timer1_.setInterval(60'000);
        timer1_.start();
    } else {
        timer1_.stop();
    }
}

QString AutoBackup::captionFor(double minutes)
{
    return QStringLiteral("AutoBack ") + QString::number(minutes) + QStringLiteral("min");
}

QString AutoBackup::askInterval()
{
    InputRequest r;
    r.title = QStringLiteral("Autosave Interval");
    r.prompt = QStringLiteral("Enter number of minutes.");
    r.defaultText = shownNumber(state_.MinS);
    const auto answer = prompts_.input(QStringLiteral("Enter number of minutes."), r);
    // A cancelled box gives 0 and so switches the back-up off. A negative answer is also treated
    // as 0.
    state_.MinS = answer ? SettingsStore::numberOf(*answer) : 0.0;
    if (state_.MinS < 0)
        state_.MinS = 0;
    applyInterval();
    settings_.WriteSetting(settings::AutoSave, QString::number(state_.MinS));
    return captionFor(state_.MinS);
}

void AutoBackup::tick(bool previewShown)
{
    // An interval of 0 means no back-up, whatever ticks.
    if (previewShown || state_.MinS <= 0)
        return;
    // The count also rises while Opus is empty. The first tick after the document gets a name then
    // saves at once if the count has already passed MinS.
    ++minutes_;
    if (!state_.Opus.isEmpty() && minutes_ >= state_.MinS) {
        // This is an autosave, so only the back-up copy is written. An unchanged document returns
        // NothingToSave, yet the count still starts again from 0.
        files_.SaveDocument(true, false);
        minutes_ = 0;
    }
}

bool AutoBackup::recover(const std::vector<LiveBackups::Found>& backups,
                         const QString& untitledPath)
{
    bool opened = false;
    for (const LiveBackups::Found& found : backups) {
        // The session may end while a question is up: nothing more is asked then.
        if (prompts_.dialogs().sessionEnding())
            break;
        if (files_.OfferBackup(found.backup, found.document) == DocumentFiles::OpenResult::Opened) {
            opened = true;
            break;
        }
    }
    // Not opened (declined, or unreadable): the new empty document, with a name to save under.
    if (!opened)
        state_.Opus = untitledPath;
    // The recovered content, or the new empty document, counts as unsaved, so closing or replacing
    // it asks first.
    state_.Change = true;
    return opened;
}

void AutoBackup::onClosing(bool systemShutdown, bool documentEmpty)
{
    // A session that is ending gets a last back-up copy, and no back-up is removed.
    if (systemShutdown) {
        if (!state_.Opus.isEmpty())
            files_.SaveDocument(true, false);
        return;
    }
    // The temporary record goes in every case. The back-ups are removed only when the document
    // holds something.
    QFile::remove(DocumentFiles::tempRecordOf(state_.Opus));
    if (!documentEmpty)
        files_.removeBackups();
}

} // namespace qm::documents
