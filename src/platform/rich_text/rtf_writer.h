#pragma once

#include <QByteArray>

class QTextDocument;

namespace qm::platform {

// Writes a document, or the range [from, to) of it, as RTF that Windows word processors
// read: {\rtf1\ansi\ansicpg1252\deff0 with font and colour tables. Each paragraph is one line
// that starts with \pard and its properties and every run names all its character
// properties after \plain, so the text after a line feed is always a paragraph's start and
// removing one \cfN switch leaves the automatic colour.
class RtfWriter {
public:
    // The whole document; every paragraph, the last one included, ends with \par as Windows
    // word processors write it (a reader takes the final one as the document's end).
    static QByteArray write(const QTextDocument& doc);
    // A fragment: \par only for the paragraph marks inside [from, to), so inserting it
    // adds exactly that text.
    static QByteArray writeRange(const QTextDocument& doc, int from, int to);
};

} // namespace qm::platform
