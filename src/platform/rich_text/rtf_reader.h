#pragma once

#include <QByteArrayView>
#include <QString>

#include <atomic>

class QTextCursor;

namespace qm::platform {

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
    // A read on another thread: the bytes read so far are stored here as it goes, and setting
    // `cancel` stops it soon after (the result then says cancelled).
    std::atomic<qint64>* bytesRead = nullptr;
    const std::atomic<bool>* cancel = nullptr;
};

struct RtfReadResult {
    bool ok = false;     // false: nothing was read (not RTF)
    QString error;       // why nothing was read
    QString warning;     // the input was damaged; what was read is a best effort
    bool cancelled = false; // stopped through RtfReadOptions::cancel; the document is partial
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

} // namespace qm::platform
