/*
 * Writes the record of corrections beside the document. Each RecordMistake call builds one text
 * line, with the typed word padded to a column and then the correction. It then reads the existing
 * file, appends the line and writes the whole file back. The run's stamp comes from the injected
 * clock and is kept in RunStamp_ only once a record has been written, so a failed first write
 * leaves the next call to open the run again. The path is asked of the injected document path on
 * every call, so a document saved under a new name sends later lines to its own file.
 */
#include "assistant/mistakes_record.h"

#include "platform/read_whole_file.h"
#include "platform/safe_file_write.h"

#include <QFileInfo>

#include <utility>

namespace qm::assistant {

namespace {

QString ordinalSuffix(int day)
{
    // The teens always take th, whatever their last digit: 11, 12, 13 and 112 give th, while 21
    // gives st and 22 gives nd.
    const int tens = day % 100;
    if (tens >= 11 && tens <= 13)
        return QStringLiteral("th");
    switch (day % 10) {
        case 1: return QStringLiteral("st");
        case 2: return QStringLiteral("nd");
        case 3: return QStringLiteral("rd");
        default: return QStringLiteral("th");
    }
}

const char* const kMonths[] = {"January",   "February", "March",    "April",
                               "May",       "June",     "July",     "August",
                               "September", "October",  "November", "December"};

} // namespace

QString MakeStamp(const QDateTime& when)
{
    const QDate d = when.date();
    const QTime t = when.time();
    // Hours after noon lose twelve (13 becomes 1), and 12 stays 12; the AM or PM choice below
    // tests the unconverted hour.
    const int hour = t.hour() > 12 ? t.hour() - 12 : t.hour();
    // The month indexes kMonths from 1, so March reads kMonths[2].
    return QStringLiteral("Saved on the %1%2 of %3 %4 at %5:%6 %7")
        .arg(d.day())
        .arg(ordinalSuffix(d.day()))
        .arg(QLatin1String(kMonths[d.month() - 1]))
        .arg(d.year())
        .arg(hour)
        .arg(t.minute())
        .arg(t.hour() >= 12 ? QStringLiteral("PM") : QStringLiteral("AM"));
}

QString recordPathFor(const QString& documentPath)
{
    // Matched at the end of the path and ignoring case, so a path ending in untitled.QMR also gets
    // the temporary record.
    if (documentPath.endsWith(QStringLiteral("Untitled.qmr"), Qt::CaseInsensitive))
        return documentPath + QStringLiteral(" TempRec.txt");
    return documentPath + QStringLiteral(".txt");
}

MistakesRecord::MistakesRecord(std::function<QString()> documentPath,
                               std::function<QDateTime()> now)
    : documentPath_(std::move(documentPath)), now_(std::move(now))
{
}

bool MistakesRecord::RecordMistake(const QString& typed, const QString& correction, QString* reason)
{
    const QString stamp = RunStamp_.isEmpty() ? MakeStamp(now_()) : RunStamp_;
    const QString path = recordPathFor(documentPath_());

    // A correction identical to the typed word, case included, means the word was only
    // highlighted.
    const QString written =
        correction == typed ? QStringLiteral("Highlighted in text") : correction;
    // Pads the typed word to twenty characters: "teh" (3) gets 17 spaces, and a word of twenty
    // characters or more gets 3.
    const int pad = 20 - static_cast<int>(typed.size());
    QString line;
    // Only before the run's first record: a line break, the stamp, and a line break, ahead of the
    // entry's own blank line.
    if (RunStamp_.isEmpty())
        line += QStringLiteral("\r\n") + stamp + QStringLiteral("\r\n");
    line += QStringLiteral("\r\n") + typed + QString(pad > 0 ? pad : 3, u' ') + written +
            QStringLiteral("\r\n");

    // Appending is reading what is there and writing it back with the new line: a crash or a
    // full disk part way leaves the earlier records whole.
    QByteArray bytes;
    // A missing file gets the new text alone; an existing file that cannot be read stops the
    // record, with the reader's reason.
    if (QFileInfo::exists(path) && !platform::readWholeFile(path, bytes, reason))
        return false;
    bytes += line.toUtf8();
    if (!platform::writeFileSafely(path, bytes, reason))
        return false;
    // Set only after a successful write, so the stamp opens the run's first record that is
    // actually in the file.
    RunStamp_ = stamp;
    return true;
}

} // namespace qm::assistant
