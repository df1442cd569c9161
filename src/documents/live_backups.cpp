/*
 * Keeps each document's latest back-up somewhere writable and remembers where, so a later start
 * can offer the back-ups that are newer than their documents. write tries the path beside the
 * document first and falls back to a reused or newly numbered ".wbk" name in the recovery folder;
 * either way enter records the pair in the list file. read and store load and rewrite the whole
 * list on each call, with nothing kept in memory, so every method sees what is on disk.
 * newerThanTheirDocuments prunes that list and adds unlisted ".wbk" files from the given folders.
 * With no list file the list reads as empty and only the beside write is tried.
 */
#include "documents/live_backups.h"

#include "documents/documents_log.h"
#include "platform/read_whole_file.h"
#include "platform/safe_file_write.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <algorithm>

namespace qm::documents {

namespace {

// One entry a line: the back-up, a tab, its document. Names are written percent-encoded, so a
// tab or a line break in a file name cannot split an entry.
QByteArray encoded(const QString& path)
{
    // Characters outside this set and the unreserved ones, among them tab, line breaks and '%'
    // itself, become "%XX", so decoded restores the exact path.
    return QUrl::toPercentEncoding(path, "/ ()-_.,+~");
}
QString decoded(const QByteArray& field)
{
    return QUrl::fromPercentEncoding(field);
}

QString absolute(const QString& path)
{
    return QFileInfo(path).absoluteFilePath();
}

// A back-up written before its document was last saved holds nothing the document lacks.
bool olderThan(const QFileInfo& backup, const QString& document)
{
    const QFileInfo d(document);
    // A missing document makes its back-up count as newer, and equal times count as not older, so
    // such a back-up is still offered.
    return d.exists() && backup.lastModified() < d.lastModified();
}

// The same rule for a back-up found in a folder, whose document may have any of the three
// endings.
bool olderThanAnyDocumentBeside(const QFileInfo& backup)
{
    const QString path = backup.absoluteFilePath();
    // Drops "wbk" but keeps the dot: "/d/Letter.wbk" gives "/d/Letter.", then "/d/Letter.qmr",
    // ".rtf" and ".txt" are checked.
    const QString stem = path.left(path.size() - 3);
    for (const char* ending : {"qmr", "rtf", "txt"})
        if (olderThan(backup, stem + QLatin1String(ending)))
            return true;
    return false;
}

} // namespace

LiveBackups::LiveBackups(QString listFile, QString recoveryFolder)
    : listFile_(std::move(listFile)), recoveryFolder_(std::move(recoveryFolder))
{
}

std::vector<LiveBackups::Entry> LiveBackups::read() const
{
    std::vector<Entry> entries;
    if (!enabled())
        return entries;
    QByteArray bytes;
    if (!QFileInfo::exists(listFile_) || !qm::platform::readWholeFile(listFile_, bytes))
        return entries;
    for (const QByteArray& line : bytes.split('\n')) {
        // trimmed removes a trailing CR or spaces before the split; the empty piece after the last
        // '\n' has one field and is skipped.
        const QList<QByteArray> fields = line.trimmed().split('\t');
        // A damaged line is dropped; the others still count.
        if (fields.size() != 2 || fields[0].isEmpty() || fields[1].isEmpty())
            continue;
        entries.push_back({decoded(fields[0]), decoded(fields[1])});
    }
    return entries;
}

bool LiveBackups::store(const std::vector<Entry>& entries, QString* reason) const
{
    QByteArray bytes;
    for (const Entry& e : entries)
        bytes += encoded(e.backup) + '\t' + encoded(e.document) + '\n';
    QDir().mkpath(QFileInfo(listFile_).absolutePath());
    return qm::platform::writeFileSafely(listFile_, bytes, reason, {.refuseLink = true});
}

void LiveBackups::enter(const QString& backup, const QString& document)
{
    if (!enabled())
        return;
    // For this document only the pair being entered survives, so an older back-up elsewhere leaves
    // the list; other documents' entries stay only while their back-up file exists.
    const std::vector<Entry> old = read();
    std::vector<Entry> entries;
    bool listed = false;
    for (const Entry& e : old) {
        if (e.document == document) {
            listed = listed || e.backup == backup;
            if (e.backup != backup)
                continue;
        } else if (!QFileInfo(e.backup).isFile()) {
            continue;
        }
        entries.push_back(e);
    }
    if (listed && entries.size() == old.size())
        return; // written every few minutes: the list changes only when the entries do
    if (!listed)
        entries.push_back({backup, document});
    QString reason;
    if (!store(entries, &reason))
        qCWarning(lcDocuments) << "the list of back-ups was not written:" << reason;
}

QString LiveBackups::recoveryCopyOf(const QString& documentPath) const
{
    const QString document = absolute(documentPath);
    // The trailing '/' keeps a sibling folder such as ".../Recovery2" from matching
    // ".../Recovery"; the first matching entry wins.
    const QString folder = QDir(recoveryFolder_).absolutePath() + u'/';
    for (const Entry& e : read())
        if (e.document == document && e.backup.startsWith(folder))
            return e.backup;
    return QString();
}

void LiveBackups::removeRecoveryCopyOf(const QString& documentPath)
{
    // Only the file goes; its entry leaves the list when enter next records another back-up for
    // this document.
    const QString copy = recoveryCopyOf(documentPath);
    if (!copy.isEmpty())
        QFile::remove(copy);
}

QString LiveBackups::freeRecoveryName(const QString& besidePath,
                                      const std::vector<Entry>& entries) const
{
    const QFileInfo beside(besidePath);
    // Only the last ending is dropped: "notes.v2.wbk" tries "notes.v2.wbk", then "notes.v2
    // (2).wbk", "notes.v2 (3).wbk" and so on.
    const QString base = beside.completeBaseName();
    const QString folder = QDir(recoveryFolder_).absolutePath();
    for (int n = 1;; ++n) {
        const QString candidate = folder + u'/' + base +
                                  (n == 1 ? QString() : QStringLiteral(" (%1)").arg(n)) +
                                  QStringLiteral(".wbk");
        // A listed name counts as taken even when its file is gone, so a new recovery name never
        // repeats one the list holds.
        const bool taken = QFileInfo::exists(candidate) ||
                           std::any_of(entries.begin(), entries.end(),
                                       [&](const Entry& e) { return e.backup == candidate; });
        if (!taken)
            return candidate;
    }
}

LiveBackups::Written LiveBackups::write(const QString& documentPath, const QString& besidePath,
                                        const QByteArray& bytes)
{
    Written w;
    const QString document = absolute(documentPath);
    // A back-up is a file the user did not name: a link planted in its place must not send
    // the document elsewhere.
    if (qm::platform::writeFileSafely(besidePath, bytes, &w.besideReason, {.refuseLink = true})) {
        w.ok = true;
        w.path = besidePath;
        // Order matters: the recovery copy is found through the list, and enter then drops that
        // entry; entered first, the copy could not be found and would stay on disk.
        removeRecoveryCopyOf(document);
        enter(absolute(besidePath), document);
        return w;
    }
    if (!enabled()) {
        w.reason = w.besideReason;
        return w;
    }
    qCWarning(lcDocuments) << "back-up not written beside its document:" << w.besideReason;
    // A document that already has a recovery copy overwrites it, so repeated saves add no "(2)"
    // files.
    QString target = recoveryCopyOf(document);
    if (target.isEmpty())
        target = freeRecoveryName(besidePath, read());
    if (!QDir().mkpath(recoveryFolder_)) {
        w.reason = QStringLiteral("The folder %1 could not be made.")
                       .arg(QDir::toNativeSeparators(recoveryFolder_));
        return w;
    }
    if (!qm::platform::writeFileSafely(target, bytes, &w.reason, {.refuseLink = true})) {
        qCWarning(lcDocuments) << "back-up not written in the recovery folder either:" << w.reason;
        return w;
    }
    w.ok = true;
    w.path = target;
    w.inRecovery = true;
    enter(target, document);
    return w;
}

std::vector<LiveBackups::Found> LiveBackups::newerThanTheirDocuments(const QStringList& folders)
{
    std::vector<Found> found;
    // Matches by exact path; drops duplicate list entries and folder files the list already
    // offered.
    const auto known = [&found](const QString& backup) {
        return std::any_of(found.begin(), found.end(),
                           [&](const Found& f) { return f.backup == backup; });
    };

    const std::vector<Entry> old = read();
    std::vector<Entry> live;
    for (const Entry& e : old) {
        const QFileInfo backup(e.backup);
        // A link in a back-up's place was planted: we never write one.
        if (!backup.isFile() || backup.isSymLink() || olderThan(backup, e.document) ||
            known(e.backup))
            continue;
        live.push_back(e);
        found.push_back({e.backup, e.document, backup.lastModified()});
    }
    // The list is rewritten only when an entry was dropped.
    if (enabled() && live.size() != old.size()) {
        QString reason;
        if (!store(live, &reason))
            qCWarning(lcDocuments) << "the list of back-ups was not written:" << reason;
    }

    for (const QString& folder : folders) {
        if (folder.isEmpty())
            continue;
        const QDir dir(folder);
        for (const QFileInfo& backup :
             dir.entryInfoList({QStringLiteral("*.wbk")}, QDir::Files, QDir::Name)) {
            const QString path = backup.absoluteFilePath();
            if (known(path) || backup.isSymLink() || olderThanAnyDocumentBeside(backup))
                continue;
            // A folder file's document is taken to be the ".qmr" of its stem, even when only an
            // ".rtf" or ".txt" exists.
            found.push_back(
                {path, path.left(path.size() - 3) + QStringLiteral("qmr"), backup.lastModified()});
        }
    }
    // stable_sort keeps list order, listed before folder files, among back-ups written at the same
    // time.
    std::stable_sort(found.begin(), found.end(),
                     [](const Found& a, const Found& b) { return a.written > b.written; });
    return found;
}

} // namespace qm::documents
