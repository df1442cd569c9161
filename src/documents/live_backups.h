#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <vector>

namespace qm::documents {

// Where the back-up copies of documents are, wherever those documents live. A back-up goes
// beside its document; when it cannot (a read-only folder, a full disk, a planted link) it goes
// to the recovery folder in the user folder instead. Every back-up written is entered in a small
// list in the user folder, so a start after a crash or a logout can offer it even when the
// document was not opened by name. Without a list file (tests, tools) only the back-up beside the
// document is kept, as before.
class LiveBackups {
public:
    LiveBackups() = default;
    LiveBackups(QString listFile, QString recoveryFolder);

    struct Written {
        bool ok = false;
        QString path;            // where the back-up now is
        bool inRecovery = false; // beside the document was not possible
        QString besideReason;    // why it could not go beside the document
        QString reason;          // why it could not be written at all
    };
    // Writes bytes as the back-up of documentPath (whose beside name is besidePath).
    Written write(const QString& documentPath, const QString& besidePath, const QByteArray& bytes);

    // The back-up of documentPath in the recovery folder, if one is listed.
    QString recoveryCopyOf(const QString& documentPath) const;
    // Deletes the listed recovery copy of documentPath (the one beside it is the caller's).
    void removeRecoveryCopyOf(const QString& documentPath);

    struct Found {
        QString backup;
        QString document; // the document it is a back-up of
        QDateTime written;
    };
    // Every back-up that holds something newer than its document: the listed ones, and the
    // "*.wbk" files in folders (where a back-up beside an unnamed document lives), newest
    // first. Entries whose back-up is gone or older than its document leave the list.
    std::vector<Found> newerThanTheirDocuments(const QStringList& folders);

    bool enabled() const { return !listFile_.isEmpty(); }

private:
    struct Entry {
        QString backup;
        QString document;
    };
    std::vector<Entry> read() const;
    bool store(const std::vector<Entry>& entries, QString* reason) const;
    void enter(const QString& backup, const QString& document);
    QString freeRecoveryName(const QString& besidePath, const std::vector<Entry>& entries) const;

    QString listFile_;
    QString recoveryFolder_;
};

} // namespace qm::documents
