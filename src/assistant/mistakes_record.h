#pragma once

#include <QDateTime>
#include <QString>

#include <functional>

namespace qm::assistant {

// "Saved on the 21st of March 2008 at 1:5 PM": the line that opens a run's part of the record.
QString MakeStamp(const QDateTime& when);

// The record file of a document: its path with ".txt" added, or " TempRec.txt" for the
// unsaved "Untitled.qmr".
QString recordPathFor(const QString& documentPath);

// The mistakes record: each correction of the run, as typed and as put right, in a plain text
// file beside the document for a teacher to read. Each record is written at once, and the
// earlier lines of the file are never lost: the whole file is written anew through the safe
// writer, so a failed write leaves it as it was.
class MistakesRecord {
public:
    // documentPath: the current document's full path; now: the clock for the stamp.
    MistakesRecord(std::function<QString()> documentPath, std::function<QDateTime()> now);

    // Adds one record; the run's first is preceded by the run's stamp. False when the file
    // could not be written, with the reason (the record is then not counted as written).
    bool RecordMistake(const QString& typed, const QString& correction, QString* reason = nullptr);

    // The stamp of this run; empty until its first record has been written.
    const QString& RunStamp() const { return RunStamp_; }

private:
    std::function<QString()> documentPath_;
    std::function<QDateTime()> now_;
    QString RunStamp_;
};

} // namespace qm::assistant
