// The toolbar across the top of the window, connected to the document and its commands.
#include "app/main_window.h"
#include "editor/find_panel.h"
#include "editor/font_families.h"
#include "editor/toolbar.h"
#include "platform/rich_text/rich_text_control.h"
#include "platform/svg_icon.h"
#include "printing/print_commands.h"
#include "printing/print_preview.h"

#include <QApplication>
#include <QFrame>
#include <QToolButton>

#include <algorithm>

using qm::platform::RichTextControl;

namespace qm::app {

using qm::editor::Toolbar;
using qm::editor::ToolbarCommands;

void MainWindow::attachToolbar()
{
    Toolbar1_ =
        new Toolbar(*RTB_, *prompts_, state_, {state_.FullH, state_.Hhide, state_.KeepSz}, this);
    Toolbar1_->setFontNames(qm::editor::documentFontFamilies());
    // Drawn afresh at each fitting, at the size it asks for and the screen's ratio.
    const QString gra = services_.paths.programFolder + QStringLiteral("/Gra/");
    Toolbar1_->setIcons([gra](int image, const QSize& size, qreal ratio) {
        return qm::platform::svgPixmap(gra + QString::number(image) + QStringLiteral(".svg"), size,
                                       ratio);
    });
    Toolbar1_->hide();

    // While a box of the spelling assistant waits for the writer the document stays as it is.
    const auto boxWaits = [this] { return changesWait(); };
    ToolbarCommands c;
    c.beforeCommand = [this](int position) {
        // EDIT opens or closes the panel itself.
        if (position != 5)
            fraEdit_->hide();
    };
    c.open = [this, boxWaits] {
        if (!boxWaits())
            documents_->open();
    };
    c.save = [this, boxWaits] {
        if (!boxWaits())
            documents_->save();
    };
    c.newDocument = [this, boxWaits] {
        if (!boxWaits())
            documents_->newDocument();
    };
    c.edit = [this] {
        if (fraEdit_->isVisible()) {
            fraEdit_->hide();
            return;
        }
        // Just below the toolbar at the EDIT button's left edge, kept inside the window.
        fraEdit_->adjustSize();
        int left = Toolbar1_->button(5)->mapTo(this, QPoint(0, 0)).x();
        left = std::max(0, std::min(left, width() - fraEdit_->width()));
        fraEdit_->move(left, Toolbar1_->geometry().bottom() + 1);
        fraEdit_->raise();
        fraEdit_->show();
    };
    c.find = [this, boxWaits] {
        if (boxWaits())
            return;
        picFind_->moveHome();
        picFind_->Find();
    };
    c.print = [this] { runPrint(&qm::printing::PrintCommands::print); };
    c.wholePage = [this, boxWaits] {
        if (!boxWaits())
            frmPP_->open();
    };
    c.help = [this] { toggleHelpMenu(); };
    c.focusDocument = [this] {
        if (RTB_->isEnabled())
            RTB_->setFocus();
    };
    c.changed = [this] { state_.Change = true; };
    c.changesWait = boxWaits;
    Toolbar1_->setCommands(std::move(c));

    // The buttons and boxes follow the formatting at the caret.
    connect(RTB_, &RichTextControl::selectionChanged, Toolbar1_, &Toolbar::ReflectSelection);
}

} // namespace qm::app
