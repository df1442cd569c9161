/*
 * Fills a QTextDocument with the introduction for the window to show, or with a plain-text notice
 * when that cannot be done. loadIntroduction runs four checks in order: the file exists, it can be
 * read whole, its bytes look like RTF, and the RTF reader succeeds. At the first check that fails,
 * it logs to qm.intro, has sayNotShown replace the content with a notice that names the file, and
 * returns false.
 */
#include "intro/intro_document.h"

#include "intro/intro_log.h"
#include "platform/read_whole_file.h"
#include "platform/rich_text/rtf_reader.h"

#include <QDir>
#include <QFileInfo>
#include <QTextCursor>
#include <QTextDocument>

namespace qm::intro {

namespace {

// In place of the introduction: what went wrong with its file, and that the teacher can go on.
void sayNotShown(QTextDocument& document, const QString& aboutTheFile)
{
    // Clearing first drops any partly read RTF, so the notice never follows half an introduction.
    document.clear();
    document.setPlainText(QStringLiteral("The introduction cannot be shown here.\n\n") +
                          aboutTheFile +
                          QStringLiteral("\n\nYou can still set the password: type it in the box "
                                         "below and click OK. Or click Cancel to start "
                                         "Quillmate."));
}

} // namespace

bool loadIntroduction(QTextDocument& document, const QString& path)
{
    const QString name = QDir::toNativeSeparators(path);
    if (!QFileInfo::exists(path)) {
        qCWarning(lcIntro) << "no introduction at" << path;
        sayNotShown(document, QStringLiteral("The file %1 is missing.").arg(name));
        return false;
    }
    QByteArray bytes;
    QString reason;
    if (!platform::readWholeFile(path, bytes, &reason)) {
        qCWarning(lcIntro) << "the introduction cannot be read:" << reason;
        sayNotShown(document, QStringLiteral("The file %1 cannot be read: %2").arg(name, reason));
        return false;
    }
    if (!platform::RtfReader::looksLikeRtf(bytes)) {
        qCWarning(lcIntro) << "the introduction is not rich text";
        sayNotShown(document, QStringLiteral("The file %1 is not a rich text file.").arg(name));
        return false;
    }
    // The reader writes at the cursor, so the document is emptied first and the cursor is made on
    // it at the start.
    document.clear();
    QTextCursor cursor(&document);
    const platform::RtfReadResult read = platform::RtfReader::read(bytes, cursor);
    if (!read.ok) {
        qCWarning(lcIntro) << "the introduction could not be read:" << read.error;
        sayNotShown(document, QStringLiteral("The file %1 could not be read.").arg(name));
        return false;
    }
    // A damaged file still shows what could be read.
    if (!read.warning.isEmpty())
        qCWarning(lcIntro) << "the introduction is damaged:" << read.warning;
    // This is cleared last, after the reader's edits, so the loaded text counts as unchanged.
    document.setModified(false);
    return true;
}

} // namespace qm::intro
