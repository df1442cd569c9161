// Documents handed over by later starts of the program, opened in this window.
#include "app/main_window.h"
#include "documents/document_commands.h"
#include "printing/print_preview.h"

#include <QApplication>
#include <QFrame>
#include <QTimer>

namespace qm::app {

namespace {

// How soon to look again while a box waits for the writer or a check runs.
constexpr int kRetryMs = 300;

} // namespace

void MainWindow::takeHandedDocument(const QString& name, bool unreadable)
{
    handed_.push_back({name, unreadable});
    if (!handedRetry_) {
        handedRetry_ = new QTimer(this);
        handedRetry_->setSingleShot(true);
        handedRetry_->setInterval(kRetryMs);
        connect(handedRetry_, &QTimer::timeout, this, &MainWindow::openHandedDocuments);
    }
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
    openHandedDocuments();
}

void MainWindow::openHandedDocuments()
{
    if (handed_.empty())
        return;
    // Never under a box the writer is answering, nor in the middle of the load step or a
    // whole-document check: the document waits its turn.
    if (!loaded_ || QApplication::activeModalWidget() || state_.boxWaiting || checkAllRunning()) {
        handedRetry_->start();
        return;
    }
    const HandedDocument next = handed_.front();
    handed_.erase(handed_.begin());
    if (next.unreadable) {
        refuseUnreadableName(next.name);
    } else if (!next.name.isEmpty()) {
        if (frmPP_ && frmPP_->isOpen())
            frmPP_->closePreview();
        fraEdit_->hide();
        documentCommands().OpenNamed(next.name);
    }
    if (!handed_.empty())
        handedRetry_->start();
}

} // namespace qm::app
