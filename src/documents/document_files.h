#pragma once

#include "documents/document_state.h"
#include "printing/page_state.h"

#include "documents/document_host.h"
#include "documents/live_backups.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

namespace qm::platform {
class RichTextControl;
class SettingsStore;
class SpokenPrompts;
} // namespace qm::platform

namespace qm::documents {

// The folders the document files work with, handed over by whoever knows where they are.
struct DocumentPlaces {
    QString documents;   // the dialogs start here when the settings name no folder that exists
    QStringList ownData; // the program's own files: never opened or saved as documents
    LiveBackups backups; // where back-ups go, and the list the next start offers them from
};

// The only ways documents enter and leave the program: OpenDocument and SaveDocument, with
// the three formats ("qmr": rich or plain text with the page trailer; "rtf"; "txt"), the
// back-up copies ("wbk") and the dialogs that go with them.
class DocumentFiles {
public:
    enum class SaveResult { Saved, NothingToSave, Cancelled, Declined, Failed };
    enum class OpenResult { Opened, Cancelled, Refused, Failed };

    DocumentFiles(qm::documents::DocumentState& state, qm::printing::PageState& page,
                  platform::RichTextControl& rtb, platform::SettingsStore& settings,
                  platform::SpokenPrompts& prompts, DocumentHost host = {},
                  DocumentPlaces places = {});

    OpenResult OpenDocument(bool insertMode, const QString& name);
    SaveResult SaveDocument(bool autoSave, bool saveAs);

    // A document named at start that is not there yet: the empty document takes the name and
    // is saved (without the dialog) in the format its ending names. False, with nothing changed,
    // when the name does not end in "qmr", "rtf" or "txt".
    bool NameNewDocument(const QString& name);

    // A back-up left behind by a crash or a shutdown: asks whether to view it. Yes makes its
    // content the document named documentName, changed, its page taken from the back-up; the
    // file stays until that content is saved or discarded. No deletes it. One that cannot be read
    // is put aside under another name, with a message, so it is not offered again. Opened when
    // its content is now the document; Refused on No.
    OpenResult OfferBackup(const QString& backupFile, const QString& documentName);

    // The second Escape: write the document to its back-up copy and load it back from there,
    // caret at the end. The document keeps its name, page and changed state. False (after a
    // message) when the copy could not be written or read; the document is then untouched.
    bool ReloadFromBackup();

    // Deletes the back-ups of the document (beside it and in the recovery folder).
    void removeBackups();
    // Every back-up that holds something newer than its document, newest first.
    std::vector<LiveBackups::Found> backupsToOffer(const QStringList& folders)
    {
        return places_.backups.newerThanTheirDocuments(folders);
    }
    // Whether path is one of the program's own files.
    bool isOwnDataFile(const QString& path) const;

    // The back-up name of a document: its last three characters replaced by "wbk".
    static QString backupNameOf(const QString& documentPath);
    // The Quillmate document a back-up file becomes when it is opened.
    static QString documentNameOfBackup(const QString& backupFile);
    // The mistakes record of an unsaved document, and of a named one.
    static QString tempRecordOf(const QString& documentPath);

    // Removes the temporary files a save killed before it finished left in folder (only ours,
    // and only those older than this run).
    void removeStaleTemporaryFiles(const QString& folder) const;

    // Files at least this large are read on a thread of their own behind a progress box.
    void setBackgroundReadBytes(qsizetype bytes) { backgroundReadBytes_ = bytes; }

    // Whether the document holds any text.
    bool documentEmpty() const;

    // The spaces at the start of the last paragraph of a text (at most 20000 characters back).
    static int countInd1st(const QString& text);

    // The file-type list of the open and save dialogs.
    static QStringList fileTypes();

private:
    enum class Kind { Document, Picture, Other };
    static Kind kindOf(const QString& name);
    static QString endingOf(const QString& name);

    OpenResult loadFile(bool insertMode, const QString& name, const QString& documentName);
    OpenResult openBackup(const QString& backupFile, const QString& documentName);
    void offerNewerBackup(const QString& documentPath);
    void putAside(const QString& backupFile);

    QByteArray trailerFor(std::optional<int> code) const;
    bool writeWhole(const QString& path, const QByteArray& bytes);
    // Writes the back-up of the document; where it went, or nothing when it could not be written.
    // Trouble is told once a document, or every time the user asked for the copy.
    std::optional<QString> writeBackup(const QByteArray& bytes, bool userAsked);
    void tellOwnDataFile(bool saving);
    QString startFolder() const;
    enum class Load { Done, Failed, Cancelled };
    Load loadContent(const QByteArray& content, bool insert, const QString& name, QString& error,
                     QString* warning = nullptr);
    bool replaceDamagedAccepted(const QString& target);
    QByteArray contentBytes(bool plain) const;
    void writeDefaultFolder(const QString& path);
    void handOverTempRecord();

    qm::documents::DocumentState& state_;
    qm::printing::PageState& page_;
    platform::RichTextControl& rtb_;
    platform::SettingsStore& settings_;
    platform::SpokenPrompts& prompts_;
    DocumentHost host_;
    DocumentPlaces places_;
    // The document whose back-up trouble the writer has been told of: once is enough.
    QString backupTroubleToldFor_;
    // When this run began, to the second: a temporary file written since may be a save in progress.
    QDateTime started_;
    // A file that could not be read whole when it was opened: saving over it asks first.
    QString damagedFile_;
    // About a quarter of a second of reading here.
    qsizetype backgroundReadBytes_ = 2 * 1024 * 1024;
};

} // namespace qm::documents
