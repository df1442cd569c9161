#pragma once

#include <QByteArrayView>
#include <QString>

class QTextCursor;

struct RtfReadOptions {
    // The stream is a whole document: a final \par closes the last paragraph instead of
    // starting an empty one.
    bool wholeDocument = true;
    // When inserting: give the paragraph the insertion ends in the stream's last paragraph
    // properties. Replacing a selection with its own edited rich text wants this; pasting
    // a fragment does not.
    bool applyLastParagraph = true;
    // Groups nested deeper than this are skipped with their content.
    int maxGroupDepth = 256;
};

struct RtfReadResult {
    bool ok = false;     // false: nothing was read (not RTF)
    QString error;       // why nothing was read
    QString warning;     // the input was damaged; what was read is a best effort
};

// Reads RTF bytes into a document at a cursor (open, insert file and paste all come here).
// Whatever the input, it returns: damaged input gives a best-effort document and a warning.
class RtfReader {
public:
    static RtfReadResult read(QByteArrayView rtf, QTextCursor& cursor,
                              const RtfReadOptions& options = {});
    // True when the bytes begin (after white space) with "{\rtf".
    static bool looksLikeRtf(QByteArrayView bytes);
};
