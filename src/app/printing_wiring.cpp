// Page setup, printing, Save as PDF and the whole-page preview, connected to the window.
#include "app/main_window.h"
#include "platform/rich_text/rich_text_control.h"
#include "printing/page_setup_panel.h"
#include "printing/print_commands.h"
#include "printing/print_preview.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QFrame>
#include <QScrollBar>

namespace qm::app {

void MainWindow::attachPrinting()
{
    // The print commands, the page-setup panel and the preview all use this to return the keyboard
    // to the page; a disabled page is left without focus.
    const auto focusDocument = [this] {
        if (RTB_->isEnabled())
            RTB_->setFocus();
    };
    qm::printing::PrintHost host;
    host.progress = [this](int done, int total) {
        // The window keeps painting while the pages go out, and says how far it has got.
        if (captionWhilePrinting_.isEmpty())
            captionWhilePrinting_ = windowTitle();
        setWindowTitle(QStringLiteral("Printing page %1 of %2").arg(done).arg(total));
        // User input stays queued, so the writer cannot type into the page or click while pages go
        // out, but the window still repaints.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        return true;
    };
    host.documentName = [this] { return state_.Opus; };
    host.folder = [this] {
        const QFileInfo doc(state_.Opus);
        // A relative name, which includes an empty one, falls back to the documents folder.
        return doc.isAbsolute() ? doc.absolutePath() : services_.paths.documents();
    };
    host.focusDocument = focusDocument;
    print_ = std::make_unique<qm::printing::PrintCommands>(*RTB_, state_, *prompts_, host);

    picPSet_ = new qm::printing::PageSetupPanel(state_, *prompts_, services_.settings, *RTB_,
                                                {[this] {
                                                     // A page-setup change lays the page out again and
                                                     // marks the document as changed.
                                                     FormResize();
                                                     state_.Change = true;
                                                 },
                                                 focusDocument},
                                                this);
    frmPP_ = new qm::printing::PrintPreview(*RTB_, state_, *prompts_,
                                            {[this](bool open) {
                                                 // The back-up waits while the preview is up.
                                                 state_.Preview = open;
                                                 // The page and its scroll bar are hidden while the
                                                 // preview is open and shown again when it closes.
                                                 fraText_->setVisible(!open);
                                                 VBar_->setVisible(!open);
                                             },
                                             focusDocument},
                                            this);
}

void MainWindow::runPrint(void (qm::printing::PrintCommands::*command)())
{
    // Nothing runs while a box waits for the writer.
    if (state_.boxWaiting)
        return;
    // The edit panel and the preview close before the command runs, so neither stays over the page
    // during printing.
    fraEdit_->hide();
    frmPP_->closePreview();
    (print_.get()->*command)();
    if (!captionWhilePrinting_.isEmpty())
        setWindowTitle(captionWhilePrinting_);
    captionWhilePrinting_.clear();
}

} // namespace qm::app
