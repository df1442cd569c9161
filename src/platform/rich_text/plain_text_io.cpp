/*
 * Turns a file's bytes into the text a document is filled with, and back again. decode picks the
 * encoding for the whole input, folds every line-end form into '\n' and drops characters that
 * belong to the document's structure; encode flattens both separators to '\n' and writes UTF-8.
 */
#include "platform/rich_text/plain_text_io.h"

#include "platform/rich_text/rtf_codepages.h"

#include <QStringDecoder>

namespace qm::platform {

namespace plain_text {

QString decode(const QByteArray& bytes)
{
    QByteArrayView in(bytes);
    if (in.startsWith("\xEF\xBB\xBF"))
        in = in.sliced(3);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString s = utf8.decode(in);
    // A single bad sequence anywhere sends the whole input through code page 1252, not just the
    // part that failed.
    if (utf8.hasError()) {
        RtfCodePages cp;
        s = cp.decode(1252, in);
    }
    QString out;
    out.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        // CR LF counts once: "a\r\nb" gives "a\nb", while "a\r\rb" gives two breaks.
        if (c == u'\r') {
            out += u'\n';
            if (i + 1 < s.size() && s[i + 1] == u'\n')
                ++i;
        } else if (c == QChar::ParagraphSeparator) {
            out += u'\n';
        } else if (c.unicode() == 0 || c.unicode() == 0xFFFC || c.unicode() == 0xFDD0
                   || c.unicode() == 0xFDD1) {
            continue; // would break the document's structure
        } else {
            out += c;
        }
    }
    return out;
}

QByteArray encode(const QString& text)
{
    QString t = text;
    t.replace(QChar::ParagraphSeparator, u'\n');
    t.replace(QChar::LineSeparator, u'\n');
    t.remove(QChar(0xFFFC)); // pictures have no plain-text form
    return t.toUtf8();
}

} // namespace plain_text

} // namespace qm::platform
