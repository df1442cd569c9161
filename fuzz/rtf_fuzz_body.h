#pragma once

// One fuzz input through the tokenizer and the reader (open and insert), then the writer's
// output back through the reader. Shared by the libFuzzer target and the replay test.

#include "platform/rich_text/rtf_reader.h"
#include "platform/rich_text/rtf_tokenizer.h"
#include "platform/rich_text/rtf_writer.h"

#include <QAbstractTextDocumentLayout>
#include <QByteArrayView>
#include <QTextCursor>
#include <QTextDocument>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace qmfuzz {

inline QString documentText(const QTextDocument& d)
{
    QString t = d.toRawText();
    t.replace(QChar::ParagraphSeparator, u'\n');
    return t;
}

// Returns false when the writer's own output did not read back to the same text.
inline bool rtfOnce(const uint8_t* data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

    qm::platform::RtfTokenizer tok(bytes);
    qsizetype last = -1;
    while (tok.next().kind != qm::platform::RtfToken::Kind::End) {
        if (tok.position() <= last)
            std::abort(); // the tokenizer must always move on
        last = tok.position();
    }

    QTextDocument doc;
    doc.setUndoRedoEnabled(false);
    QTextCursor c(&doc);
    qm::platform::RtfReader::read(bytes, c);
    // The document control lays out whatever it reads: that must end too.
    doc.setTextWidth(640);
    doc.documentLayout()->documentSize();

    QTextDocument into;
    into.setUndoRedoEnabled(false);
    QTextCursor i(&into);
    i.insertText(QStringLiteral("ab"));
    i.insertBlock();
    i.insertText(QStringLiteral("cd"));
    i.setPosition(1);
    i.setPosition(4, QTextCursor::KeepAnchor);
    qm::platform::RtfReadOptions o;
    o.wholeDocument = false;
    o.applyLastParagraph = (size % 2) == 0;
    qm::platform::RtfReader::read(bytes, i, o);

    const QByteArray out = qm::platform::RtfWriter::write(doc);
    QTextDocument back;
    back.setUndoRedoEnabled(false);
    QTextCursor b(&back);
    const qm::platform::RtfReadResult r = qm::platform::RtfReader::read(out, b);
    return r.ok && r.warning.isEmpty() && documentText(back) == documentText(doc);
}

} // namespace qmfuzz
