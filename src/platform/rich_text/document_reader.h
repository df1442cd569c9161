#pragma once

#include "platform/rich_text/rtf_reader.h"

#include <QByteArray>
#include <QFont>

#include <atomic>
#include <memory>
#include <thread>

class QTextDocument;
class QThread;

namespace qm::platform {

// What a document read from a file needs while it is read: the settings the window's document
// has, so the new one looks the same once shown (its width is given when it is shown).
struct DocumentLook {
    QFont defaultFont;
    double documentMargin = 0;
};

struct DocumentReadResult {
    std::unique_ptr<QTextDocument> document; // null when the read was cancelled
    RtfReadResult read;                      // read.warning: what could not be read
};

// Reads a whole document's bytes (rich text when they begin as rich text, else plain text) into
// a new document that nothing shows yet, so that no layout runs while it fills. With `bytesRead`
// and `cancel` it reports how far it has got and can be stopped (for another thread).
DocumentReadResult readDetachedDocument(const QByteArray& bytes, const DocumentLook& look,
                                        std::atomic<qint64>* bytesRead = nullptr,
                                        const std::atomic<bool>* cancel = nullptr);

// readDetachedDocument on a thread of its own, for files large enough that reading them would
// stop the window: the window asks how far it has got, may cancel, and takes the document (now
// belonging to the thread that started the read) when it is finished.
class BackgroundDocumentRead {
public:
    BackgroundDocumentRead(QByteArray bytes, const DocumentLook& look);
    // Cancels a read still going and waits for its thread.
    ~BackgroundDocumentRead();
    BackgroundDocumentRead(const BackgroundDocumentRead&) = delete;
    BackgroundDocumentRead& operator=(const BackgroundDocumentRead&) = delete;

    int percentDone() const;
    bool finished() const { return finished_.load(std::memory_order_acquire); }
    void cancel() { cancel_.store(true, std::memory_order_relaxed); }
    // Waits for the thread, then hands over the result (once).
    DocumentReadResult take();

private:
    const QByteArray bytes_;
    const qint64 size_;
    std::atomic<qint64> read_{0};
    std::atomic<bool> cancel_{false};
    std::atomic<bool> finished_{false};
    DocumentReadResult result_;
    std::thread thread_;
};

} // namespace qm::platform
