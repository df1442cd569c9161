/*
 * Converts a document file between .rtf and .txt, choosing each side by its ending. The input is
 * read whole, loaded into a QTextDocument by the RTF reader or by plain-text decoding, then
 * written out by the RTF writer or plain-text encoding through writeFileSafely. Failures return ok
 * false with a message naming the file; a warning from the RTF reader is kept as the message of a
 * successful conversion.
 */
#include "platform/rich_text/document_convert.h"

#include "platform/read_whole_file.h"
#include "platform/safe_file_write.h"

#include "platform/rich_text/plain_text_io.h"
#include "platform/rich_text/rtf_reader.h"
#include "platform/rich_text/rtf_writer.h"

#include <QFileInfo>
#include <QTextCursor>
#include <QTextDocument>

namespace qm::platform {

namespace {

enum class Kind { Rich, Plain, Unknown };

Kind kindOf(const QString& path)
{
    // The ending is compared in lower case, so "NOTES.RTF" counts as rich text; suffix() takes
    // only the last part, so "a.tar.txt" is plain.
    const QString ext = QFileInfo(path).suffix().toLower();
    if (ext == u"rtf")
        return Kind::Rich;
    if (ext == u"txt")
        return Kind::Plain;
    return Kind::Unknown;
}

} // namespace

ConvertResult convertDocument(const QString& inPath, const QString& outPath)
{
    ConvertResult r;
    const Kind inKind = kindOf(inPath);
    const Kind outKind = kindOf(outPath);
    if (inKind == Kind::Unknown || outKind == Kind::Unknown) {
        r.message = QStringLiteral("%1: files must end in .rtf or .txt.")
                        .arg(inKind == Kind::Unknown ? inPath : outPath);
        return r;
    }
    QByteArray bytes;
    QString reason;
    if (!qm::platform::readWholeFile(inPath, bytes, &reason)) {
        r.message = QStringLiteral("Cannot read %1: %2").arg(inPath, reason);
        return r;
    }

    QTextDocument doc;
    // The document is built once and thrown away, so no undo history is needed.
    doc.setUndoRedoEnabled(false);
    QString warning;
    if (inKind == Kind::Rich) {
        QTextCursor c(&doc);
        const RtfReadResult rr = RtfReader::read(bytes, c);
        if (!rr.ok) {
            r.message = QStringLiteral("%1: %2").arg(inPath, rr.error);
            return r;
        }
        warning = rr.warning;
    } else {
        // Text holds no zero bytes; a PDF, a picture or a program does.
        if (bytes.contains('\0')) {
            r.message = QStringLiteral("%1 is not a document: it holds bytes that no text holds.")
                            .arg(inPath);
            return r;
        }
        doc.setPlainText(plain_text::decode(bytes));
    }

    QByteArray outBytes;
    if (outKind == Kind::Rich) {
        outBytes = RtfWriter::write(doc);
    } else {
        // toRawText keeps the paragraph separator character between blocks; turning it into
        // newlines gives ordinary lines in the .txt file.
        QString t = doc.toRawText();
        t.replace(QChar::ParagraphSeparator, u'\n');
        outBytes = plain_text::encode(t);
    }
    if (!qm::platform::writeFileSafely(outPath, outBytes, &reason)) {
        r.message = QStringLiteral("Cannot write %1: %2").arg(outPath, reason);
        return r;
    }
    r.ok = true;
    // The message stays empty on success unless the reader reported damaged input.
    if (!warning.isEmpty())
        r.message = QStringLiteral("%1: %2").arg(inPath, warning);
    return r;
}

} // namespace qm::platform
