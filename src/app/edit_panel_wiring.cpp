// The toolbar's document buttons and the edit panel fraEdit, holding the commands that exist
// so far. Each button runs its subsystem's own operation.
#include "app/main_window.h"
#include "assistant/check_triggers.h"
#include "assistant/depth_button.h"
#include "assistant/slot_label.h"
#include "assistant/spell_assistant.h"
#include "assistant/spelling_choices.h"
#include "documents/auto_backup.h"
#include "documents/document_commands.h"
#include "documents/document_files.h"
#include "help/button_tips.h"
#include "help/full_help_switch.h"
#include "platform/rich_text/rich_text_control.h"
#include "platform/spoken_prompts.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolBar>
#include <QTimer>
#include <QToolButton>

namespace qm::app {

using qm::documents::AutoBackup;

namespace {

QToolButton* toolbarButton(QToolBar* bar, const QString& text, const QString& tip)
{
    auto* b = new QToolButton(bar);
    b->setText(text);
    b->setToolTip(tip);
    b->setMinimumHeight(40);
    bar->addWidget(b);
    return b;
}

// A click on a label of the edit panel runs its command.
class LabelClick : public QObject {
public:
    LabelClick(QLabel* label, std::function<void()> run) : QObject(label), run_(std::move(run))
    {
        label->installEventFilter(this);
        label->setCursor(Qt::PointingHandCursor);
    }
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
            run_();
            return true;
        }
        return false;
    }

private:
    std::function<void()> run_;
};

} // namespace

void MainWindow::attachEditPanel()
{
    // While a box of the spelling assistant waits for the writer the document stays as it is:
    // the box's answer belongs to it.
    const auto boxWaits = [this] {
        if (!state_.boxWaiting)
            return false;
        QApplication::beep();
        return true;
    };
    // A document command of the toolbar or the edit panel: the panel closes, then it runs.
    const auto documentCommand = [this, boxWaits](std::function<void()> run) {
        return [this, boxWaits, run = std::move(run)] {
            if (boxWaits())
                return;
            fraEdit_->hide();
            run();
        };
    };
    auto* open = toolbarButton(Toolbar1_, QStringLiteral("Open"), QStringLiteral("OPEN some saved writing. (Ctrl+O)"));
    open->setObjectName(QStringLiteral("cmdOpen"));
    connect(open, &QToolButton::clicked, this, documentCommand([this] { documents_->open(); }));
    auto* save = toolbarButton(Toolbar1_, QStringLiteral("Save"), QStringLiteral("SAVE your writing to disk. (Ctrl+S)"));
    save->setObjectName(QStringLiteral("cmdSave"));
    connect(save, &QToolButton::clicked, this, documentCommand([this] { documents_->save(); }));
    auto* edit = toolbarButton(Toolbar1_, QStringLiteral("Edit"), QStringLiteral("Edit your text."));
    edit->setObjectName(QStringLiteral("cmdEdit"));
    auto* newDoc = toolbarButton(Toolbar1_, QStringLiteral("New"), QStringLiteral("Start some NEW writing"));
    newDoc->setObjectName(QStringLiteral("cmdNew"));
    connect(newDoc, &QToolButton::clicked, this,
            documentCommand([this] { documents_->newDocument(); }));

    fraEdit_ = new QFrame(this);
    fraEdit_->setObjectName(QStringLiteral("fraEdit"));
    fraEdit_->setFrameShape(QFrame::Panel);
    fraEdit_->setAutoFillBackground(true);
    fraEdit_->hide();
    editLayout_ = new QGridLayout(fraEdit_);

    auto* saveAs = new QPushButton(QStringLiteral("Save\nfile as"), fraEdit_);
    saveAs->setObjectName(QStringLiteral("cmdEdSaveAs"));
    connect(saveAs, &QPushButton::clicked, this, documentCommand([this] { documents_->saveAs(); }));
    auto* autoBack = cmdAutoBack_ = new QPushButton(AutoBackup::captionFor(0), fraEdit_);
    autoBack->setObjectName(QStringLiteral("cmdAutoBack"));
    autoBack->setToolTip(QStringLiteral("Save your work at regular intervals."));
    connect(autoBack, &QPushButton::clicked, this, [this, autoBack] {
        fraEdit_->hide();
        autoBack->setText(autoBackup().askInterval());
    });
    auto* labTypDel = new QLabel(QStringLiteral("Type delay "), fraEdit_);
    labTypDel->setObjectName(QStringLiteral("labTypDel"));
    addEditPanelItem(saveAs);
    addEditPanelItem(autoBack);
    addEditPanelItem(labTypDel);

    // The spelling assistant's own controls, made hidden for the panel to hold.
    if (auto* spelling = spelling_) {
        spelling->triggers().setTypeDelayLabel(labTypDel);
        new LabelClick(labTypDel, [this, spelling] {
            fraEdit_->hide();
            spelling->triggers().SetTypeDelay();
        });
    }
    // Full help: what the switch changes is saved at once; the panel closes half a second later.
    fullHelp_ = std::make_unique<qm::help::FullHelpSwitch>(
        qm::help::HelpSwitches{state_.FullH, state_.Homo}, services_.settings, *prompts_);
    cmdEdCheck_ = new QPushButton(fullHelp_->caption(), fraEdit_);
    cmdEdCheck_->setObjectName(QStringLiteral("cmdEdCheck"));
    cmdEdCheck_->setToolTip(QStringLiteral("Toggle full help."));
    connect(cmdEdCheck_, &QPushButton::clicked, this, [this] {
        if (!fullHelp_->Click())
            return;
        cmdEdCheck_->setText(fullHelp_->caption());
        QTimer::singleShot(500, fraEdit_, &QWidget::hide);
    });
    addEditPanelItem(cmdEdCheck_);
    if (choices_) {
        addEditPanelItem(&choices_->depthButton());
        addEditPanelItem(&choices_->labAddOwnD());
        addEditPanelItem(&choices_->labAddType());
    }

    // With full help on, each button says what it does when the pointer rests on it.
    tips_ = new qm::help::ButtonTips(
        {state_.FullH, state_.Hhide, state_.KpWord, prompts_->speaker()}, this);
    tips_->add(saveAs, QStringLiteral("Save the file as?"));
    tips_->add(autoBack);
    tips_->add(cmdEdCheck_);
    if (choices_) {
        tips_->add(&choices_->depthButton());
    }

    connect(edit, &QToolButton::clicked, this, [this, edit] {
        if (fraEdit_->isVisible()) {
            fraEdit_->hide();
            return;
        }
        // Just below the toolbar at the button's left edge, kept inside the window.
        fraEdit_->adjustSize();
        int left = edit->mapTo(this, QPoint(0, 0)).x();
        left = std::max(0, std::min(left, width() - fraEdit_->width()));
        fraEdit_->move(left, Toolbar1_->geometry().bottom());
        fraEdit_->raise();
        fraEdit_->show();
    });
}

void MainWindow::addEditPanelItem(QWidget* item)
{
    const int n = editLayout_->count();
    item->setParent(fraEdit_);
    editLayout_->addWidget(item, n / 3, n % 3);
    item->show();
}

} // namespace qm::app
