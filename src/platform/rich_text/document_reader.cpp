/*
 * Builds a QTextDocument from a file's bytes, either RTF or plain text, away from the GUI thread.
 * readDetachedDocument applies the font and margin, reads through the RTF reader or in
 * paragraph-ending pieces, stores progress in an atomic byte count and checks an atomic cancel
 * flag. BackgroundDocumentRead runs it on its own std::thread and moves the finished document to
 * the thread that created the reader. take() waits for the thread and hands over the result; the
 * destructor cancels and joins, since the thread writes into the object.
 */
#include "platform/rich_text/document_reader.h"

#include "platform/rich_text/plain_text_io.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QThread>

namespace qm::platform {

namespace {

// Plain text goes in a paragraph-ending piece at a time so that a long read can report its
// progress and be cancelled between pieces.
constexpr qsizetype kPlainPiece = 1 << 20;

bool readPlain(const QByteArray& bytes, QTextDocument& doc, std::atomic<qint64>* bytesRead,
               const std::atomic<bool>* cancel)
{
    // The whole text is decoded first; only the insertion into the document is split into pieces.
    const QString text = plain_text::decode(bytes);
    QTextCursor c(&doc);
    c.beginEditBlock();
    qsizetype from = 0;
    while (from < text.size()) {
        if (cancel && cancel->load(std::memory_order_relaxed)) {
            // The edit block is closed even on cancel so the document is left consistent.
            c.endEditBlock();
            return false;
        }
        qsizetype to = std::min(text.size(), from + kPlainPiece);
        if (to < text.size()) {
            // The piece is stretched to the next newline so every piece ends a paragraph. Example:
            // a piece ending at 1,048,576 with the next newline at 1,048,600 stops at 1,048,601;
            // with no newline left the rest goes in at once.
            const qsizetype lineEnd = text.indexOf(u'\n', to);
            to = lineEnd < 0 ? text.size() : lineEnd + 1;
        }
        c.insertText(text.mid(from, to - from));
        from = to;
        if (bytesRead) // characters stand in for bytes: near enough for a progress bar
            bytesRead->store(static_cast<qint64>(bytes.size() * (double(from) / text.size())),
                             std::memory_order_relaxed);
    }
    c.endEditBlock();
    return true;
}

} // namespace

DocumentReadResult readDetachedDocument(const QByteArray& bytes, const DocumentLook& look,
                                        std::atomic<qint64>* bytesRead,
                                        const std::atomic<bool>* cancel)
{
    DocumentReadResult result;
    auto doc = std::make_unique<QTextDocument>();
    // Off while loading so the load itself is not an undoable step; it is turned back on only for
    // a finished document.
    doc->setUndoRedoEnabled(false);
    doc->setDefaultFont(look.defaultFont);
    doc->setDocumentMargin(look.documentMargin);
    if (RtfReader::looksLikeRtf(bytes)) {
        QTextCursor c(doc.get());
        RtfReadOptions options;
        options.wholeDocument = true;
        options.bytesRead = bytesRead;
        options.cancel = cancel;
        result.read = RtfReader::read(bytes, c, options);
        // A cancelled RTF read returns no document.
        if (result.read.cancelled)
            return result;
    } else {
        if (!readPlain(bytes, *doc, bytesRead, cancel)) {
            // A cancelled plain read reports ok with cancelled set, the same as a cancelled RTF
            // read, and no document.
            result.read.ok = true;
            result.read.cancelled = true;
            return result;
        }
        result.read.ok = true;
    }
    doc->setUndoRedoEnabled(true);
    result.document = std::move(doc);
    return result;
}

BackgroundDocumentRead::BackgroundDocumentRead(QByteArray bytes, const DocumentLook& look)
    : bytes_(std::move(bytes)), size_(bytes_.size())
{
    QThread* owner = QThread::currentThread();
    // The thread captures this, so the object must not be destroyed before the thread is joined,
    // as the destructor ensures.
    thread_ = std::thread([this, look, owner] {
        result_ = readDetachedDocument(bytes_, look, &read_, &cancel_);
        // The document was made on this thread; the one that asked for it will use it.
        if (result_.document)
            result_.document->moveToThread(owner);
        // Stored with release ordering after result_ is written, so an acquire load that sees true
        // also sees the finished result.
        finished_.store(true, std::memory_order_release);
    });
}

BackgroundDocumentRead::~BackgroundDocumentRead()
{
    cancel();
    if (thread_.joinable())
        thread_.join();
}

int BackgroundDocumentRead::percentDone() const
{
    // An empty input has nothing to read and counts as done.
    if (size_ <= 0)
        return 100;
    // Example: 524,288 of 1,048,576 bytes read gives 50.
    return static_cast<int>(100 * read_.load(std::memory_order_relaxed) / size_);
}

DocumentReadResult BackgroundDocumentRead::take()
{
    // Blocks until the read finishes if it has not already.
    if (thread_.joinable())
        thread_.join();
    // The result is moved out, so a second take() gets no document.
    return std::move(result_);
}

} // namespace qm::platform
