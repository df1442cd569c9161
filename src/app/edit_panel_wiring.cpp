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
#include "platform/speaker.h"
#include "platform/spoken_prompts.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

#include <functional>
#include <utility>
#include <vector>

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
    std::vector<std::pair<QPushButton*, QString>> panelTips;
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

    // The panel's other commands. Each stops speech and closes the panel first.
    struct PanelCommand {
        const char* name;
        QString caption;
        QString tip;    // the tool tip, when it has one
        QString spoken; // what it says with full help on; empty: its tool tip
        std::function<void()> run;
    };
    const auto notReady = [this](const QString& feature) {
        return [this, feature] { sayNotReady(feature); };
    };
    const PanelCommand commands[] = {
        {"cmdEdSelAll", QStringLiteral("Select\nALL"), QString(), QStringLiteral("Select all."),
         [this] { RTB_->SelectAll(); }},
        {"cmdEdFnt", QStringLiteral("Font"), QString(), QStringLiteral("View and choose a font."),
         notReady(QStringLiteral("Fonts"))},
        {"cmdPgCol", QStringLiteral("Page\ncolour"), QStringLiteral("Set page colour"),
         QStringLiteral("Set the page background colour."),
         notReady(QStringLiteral("Page colour"))},
        {"cmdEdPge", QStringLiteral("Page\nsetup"), QString(),
         QStringLiteral("Set page size and margins."), notReady(QStringLiteral("Page setup"))},
        {"cmdEdCase", QStringLiteral("Change\ncase"), QString(),
         QStringLiteral("Change to upper, lower  or title case."),
         notReady(QStringLiteral("Change case"))},
        {"cmdEdInd", QStringLiteral("Line space &&\nindent text"), QString(),
         QStringLiteral("line-space, and in-dent text"), notReady(QStringLiteral("Line spacing"))},
        {"cmdEdInsert", QStringLiteral("Insert\ntext"), QString(),
         QStringLiteral("Insert some saved text."),
         [this] {
             if (!state_.boxWaiting)
                 documentFiles().OpenDocument(true, QString());
         }},
        {"cmdEdBul", QStringLiteral("Turn bullets\n ON"), QString(),
         QStringLiteral("Start line with a large dot."), notReady(QStringLiteral("Bullets"))},
        {"cmdEdPrint", QStringLiteral("Print\nsetup"), QStringLiteral("Set up your printer."),
         QString(), notReady(QStringLiteral("Print setup"))},
        {"cmdEdSP", QStringLiteral("Spell\ncheck all"),
         QStringLiteral("Check your whole document."), QString(),
         notReady(QStringLiteral("Spell check all"))},
        {"cmdEdClose", QStringLiteral("Exit\nprog"), QString(),
         QStringLiteral("Close the program."), [this] { close(); }},
        {"Command1", QStringLiteral("Hide\nbuttons"), QString(), QString(), [] {}},
    };
    for (const PanelCommand& c : commands) {
        auto* button = new QPushButton(c.caption, fraEdit_);
        button->setObjectName(QLatin1String(c.name));
        button->setToolTip(c.tip);
        connect(button, &QPushButton::clicked, this, [this, run = c.run] {
            prompts_->speaker().StopSpeech();
            fraEdit_->hide();
            run();
        });
        addEditPanelItem(button);
        panelTips.push_back({button, c.spoken});
    }
    if (choices_) {
        addEditPanelItem(&choices_->depthButton());
        addEditPanelItem(&choices_->labAddOwnD());
        addEditPanelItem(&choices_->labAddType());
        addEditPanelItem(&choices_->labBestGuess());
    }

    // With full help on, each button says what it does when the pointer rests on it.
    tips_ = new qm::help::ButtonTips(
        {state_.FullH, state_.Hhide, state_.KpWord, prompts_->speaker()}, this);
    tips_->add(saveAs, QStringLiteral("Save the file as?"));
    tips_->add(autoBack);
    tips_->add(cmdEdCheck_);
    for (const auto& [button, spoken] : panelTips) {
        if (!spoken.isEmpty() || !button->toolTip().isEmpty())
            tips_->add(button, spoken);
    }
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
