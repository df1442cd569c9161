// The edit panel fraEdit, holding the commands that exist so far. Each button runs its
// subsystem's own operation.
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
#include <QTimer>

namespace qm::app {

using qm::documents::AutoBackup;

namespace {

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
}

void MainWindow::addEditPanelItem(QWidget* item)
{
    const int n = editLayout_->count();
    item->setParent(fraEdit_);
    editLayout_->addWidget(item, n / 3, n % 3);
    item->show();
}

} // namespace qm::app
