// The edit panel fraEdit, holding the commands that exist so far. Each button runs its
// subsystem's own operation.
#include "app/main_window.h"
#include "assistant/blue_marking.h"
#include "assistant/check_all.h"
#include "assistant/check_triggers.h"
#include "assistant/depth_button.h"
#include "assistant/slot_label.h"
#include "assistant/spell_assistant.h"
#include "assistant/spelling_choices.h"
#include "documents/auto_backup.h"
#include "documents/document_commands.h"
#include "documents/document_files.h"
#include "editor/change_case.h"
#include "editor/font_panel.h"
#include "editor/line_spacing_panel.h"
#include "help/button_tips.h"
#include "editor/editor_settings.h"
#include "editor/page_colour.h"
#include "help/full_help_switch.h"
#include "lock/special_features.h"
#include "platform/rich_text/rich_text_control.h"
#include "platform/settings_store.h"
#include "platform/speaker.h"
#include "platform/spoken_prompts.h"
#include "printing/page_setup_panel.h"
#include "printing/print_commands.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>
#include <memory>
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
    // While a box of the spelling assistant waits for the writer, or the whole document is
    // being checked, the document stays as it is.
    const auto boxWaits = [this] { return changesWait(); };
    // A document command of the toolbar or the edit panel: the panel closes, then it runs.
    const auto documentCommand = [this, boxWaits](std::function<void()> run) {
        return [this, boxWaits, run = std::move(run)] {
            if (boxWaits())
                return;
            closeEditPanel();
            run();
        };
    };

    // The panel: the commands, the everyday row, and the teacher's rows behind the password.
    fraEdit_ = new QFrame(this);
    fraEdit_->setObjectName(QStringLiteral("fraEdit"));
    fraEdit_->setFrameShape(QFrame::Panel);
    fraEdit_->setAutoFillBackground(true);
    fraEdit_->hide();
    auto* panelLayout = new QVBoxLayout(fraEdit_);
    auto* commandsPart = new QWidget(fraEdit_);
    editLayout_ = new QGridLayout(commandsPart);
    editLayout_->setContentsMargins(0, 0, 0, 0);
    auto* everydayRow = new QWidget(fraEdit_);
    everydayRow->setObjectName(QStringLiteral("everydayRow"));
    auto* everydayLayout = new QHBoxLayout(everydayRow);
    everydayLayout->setContentsMargins(0, 0, 0, 0);
    auto* specialRows = new QWidget(fraEdit_);
    specialRows->setObjectName(QStringLiteral("specialRows"));
    auto* specialLayout = new QGridLayout(specialRows);
    specialLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->addWidget(commandsPart);
    // The writer's search depth under the commands: when the teacher takes it away its row
    // goes with it.
    if (choices_) {
        auto& depth = choices_->depthButton();
        depth.setParent(fraEdit_);
        depth.setMinimumHeight(depth.fontMetrics().lineSpacing() * 2 + 12);
        panelLayout->addWidget(&depth, 0, Qt::AlignLeft);
        depth.show();
    }
    panelLayout->addWidget(everydayRow);
    panelLayout->addWidget(specialRows);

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
    labTypDel->setFrameShape(QFrame::Box);
    everydayLayout->addWidget(labTypDel);
    labTypDel->show();

    // The spelling assistant's own controls, made hidden for the panel to hold.
    if (auto* spelling = spelling_) {
        spelling->triggers().setTypeDelayLabel(labTypDel);
        new LabelClick(labTypDel, [this, spelling] {
            closeEditPanel();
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
    QPushButton* cmdEdClose = nullptr;
    // The bullets button says which way it turns them next.
    const auto bullets = std::make_shared<QPushButton*>(nullptr);
    const PanelCommand commands[] = {
        {"cmdEdSelAll", QStringLiteral("Select\nALL"), QString(), QStringLiteral("Select all."),
         [this] { RTB_->SelectAll(); }},
        {"cmdEdFnt", QStringLiteral("Font"), QString(), QStringLiteral("View and choose a font."),
         [this, boxWaits] {
             if (!boxWaits())
                 fraFont_->Open();
         }},
        {"cmdPgCol", QStringLiteral("Page\ncolour"), QStringLiteral("Set page colour"),
         QStringLiteral("Set the page background colour."), [this] { choosePageColour(); }},
        {"cmdEdPge", QStringLiteral("Page\nsetup"), QString(),
         QStringLiteral("Set page size and margins."),
         [this, boxWaits] {
             if (!boxWaits())
                 picPSet_->open();
         }},
        {"cmdEdCase", QStringLiteral("Change\ncase"), QString(),
         QStringLiteral("Change to upper, lower  or title case."),
         [this, boxWaits] {
             if (!boxWaits())
                 picCase_->Open(state_.Sentence);
         }},
        {"cmdEdInd", QStringLiteral("Line space &&\nindent text"), QString(),
         QStringLiteral("line-space, and in-dent text"),
         [this, boxWaits] {
             if (!boxWaits())
                 fra1stLn_->Open(false);
         }},
        {"cmdEdInsert", QStringLiteral("Insert\ntext"), QString(),
         QStringLiteral("Insert some saved text."),
         [this, boxWaits] {
             if (!boxWaits())
                 documentFiles().OpenDocument(true, QString());
         }},
        {"cmdEdBul", QStringLiteral("Turn bullets\n ON"), QString(),
         QStringLiteral("Start line with a large dot."),
         [this, boxWaits, bullets] {
             if (boxWaits())
                 return;
             const QString caption = qm::editor::toggleBulletsFromPanel(*RTB_, *prompts_);
             if (!caption.isEmpty() && *bullets)
                 (*bullets)->setText(caption);
         }},
        {"cmdEdPrint", QStringLiteral("Print\nsetup"), QStringLiteral("Set up your printer."),
         QString(), [this] { runPrint(&qm::printing::PrintCommands::printSetup); }},
        {"cmdEdPdf", QStringLiteral("Save as\nPDF"),
         QStringLiteral("Keep your work as a PDF file."),
         QStringLiteral("Save your work as a PDF file, ready to print."),
         [this] { runPrint(&qm::printing::PrintCommands::saveAsPdf); }},
        {"cmdEdSP", QStringLiteral("Spell\ncheck all"),
         QStringLiteral("Check your whole document."), QString(),
         [this, boxWaits] {
             if (checkAll_ && !boxWaits())
                 checkAll_->Click();
         }},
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
            closeEditPanel();
            run();
        });
        addEditPanelItem(button);
        panelTips.push_back({button, c.spoken});
        if (qstrcmp(c.name, "cmdEdClose") == 0)
            cmdEdClose = button;
        if (qstrcmp(c.name, "cmdEdBul") == 0)
            *bullets = button;
    }

    // The everyday row: clearing the blue marking and retyping.
    auto* labAddClear = new QLabel(QStringLiteral("Clear blue text marking"), fraEdit_);
    labAddClear->setObjectName(QStringLiteral("labAddClear"));
    labAddClear->setFrameShape(QFrame::Box);
    new LabelClick(labAddClear, [this, boxWaits] {
        closeEditPanel();
        if (!boxWaits())
            qm::assistant::ClearBlueMarking(*RTB_->document(), state_);
    });
    everydayLayout->addWidget(labAddClear);
    if (choices_) {
        choices_->labAddType().setFrameShape(QFrame::Box);
        everydayLayout->addWidget(&choices_->labAddType());
        choices_->labAddType().show();
    }

    // The teacher's rows: the writer's search depth on or off, the own-words switch, best guess
    // first, the homophone hints, grown-up words, the colour scope, the password.
    auto* cmdColSys = cmdColSys_ = new QPushButton(fraEdit_);
    cmdColSys->setObjectName(QStringLiteral("cmdColSys"));
    connect(cmdColSys, &QPushButton::clicked, this, [this, cmdColSys] {
        cmdColSys->setText(qm::editor::toggleSystemColour(services_.settings));
    });
    special_ = new qm::lock::SpecialFeatures(
        {*this, *fraEdit_, *everydayRow, *specialRows, *cmdEdClose, services_.dialogs,
         services_.paths.userFiles() + QStringLiteral("/Pp.qms")},
        this);
    // "Special features" stands where "Exit prog" is.
    const int closeAt = editLayout_->indexOf(cmdEdClose);
    int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
    editLayout_->getItemPosition(closeAt, &row, &column, &rowSpan, &columnSpan);
    editLayout_->addWidget(&special_->cmdEdAd(), row, column);
    QWidget* specialItems[] = {choices_ ? &choices_->LabAddDep() : nullptr,
                               choices_ ? &choices_->labAddOwnD() : nullptr,
                               choices_ ? &choices_->labBestGuess() : nullptr,
                               choices_ ? &choices_->labHomHints() : nullptr,
                               choices_ ? &choices_->labAdult() : nullptr,
                               cmdColSys,
                               &special_->cmdAd1(),
                               &special_->cmdAd2()};
    int n = 0;
    for (QWidget* item : specialItems) {
        if (!item)
            continue;
        if (auto* label = qobject_cast<QLabel*>(item))
            label->setFrameShape(QFrame::Box);
        item->setParent(specialRows);
        specialLayout->addWidget(item, n / 3, n % 3);
        item->show();
        ++n;
    }
    connect(special_, &qm::lock::SpecialFeatures::rowsChanged, this, [this] {
        if (fraEdit_->isVisible())
            fraEdit_->adjustSize();
    });
    // The teacher's switch takes the writer's depth button away or brings it back.
    if (choices_)
        connect(&choices_->LabAddDep(), &qm::assistant::SlotLabel::clicked, this, [this] {
            if (fraEdit_->isVisible())
                fraEdit_->adjustSize();
        });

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
    const int n = editItems_++;
    item->setParent(editLayout_->parentWidget());
    // Every command as tall as a two-line caption, so the rows stay even.
    if (qobject_cast<QAbstractButton*>(item))
        item->setMinimumHeight(item->fontMetrics().lineSpacing() * 2 + 12);
    editLayout_->addWidget(item, n / 3, n % 3);
    item->show();
}

void MainWindow::closeEditPanel()
{
    if (special_)
        special_->closeSpecialRows();
    if (fraEdit_)
        fraEdit_->hide();
}

} // namespace qm::app
