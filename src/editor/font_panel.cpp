/*
 * A hidden panel, built once, lets the user pick a font and point size for the document's
 * selection. Open fills both lists from the names given to setFontNames and the fixed size range,
 * marks the selection's current font and size while the lists' signals are blocked, and places the
 * panel below the toolbar. Moving or clicking in the lists only redraws the sample. AllDone
 * applies the choice as one undo step and hides the panel, LeaveIt hides it without applying, and
 * MakeDefault applies the choice and then stores what the control reports as the start-up font.
 */
#include "editor/font_panel.h"

#include "editor/editor_settings.h"
#include "platform/rich_text/rich_text_control.h"
#include "platform/settings_store.h"

#include <QFontInfo>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTextCursor>

#include <algorithm>
#include <cmath>

using qm::platform::RichTextControl;

namespace qm::editor {
namespace {

// 100 twips below the toolbar; the sample at most 2860 by 3000 twips (15 twips a pixel).
constexpr int kBelowToolbar = 7;
constexpr int kSampleWidth = 191;
constexpr int kSampleHeight = 200;

QString sizeCaption(int size)
{
    return QStringLiteral(" Font size is ") + QString::number(size) + QStringLiteral(" points");
}

} // namespace

FontPanel::FontPanel(RichTextControl& rtb, platform::SettingsStore& settings, FontPanelHost host,
                     QWidget* window)
    : QFrame(window), rtb_(rtb), settings_(settings), host_(std::move(host)), window_(window)
{
    setObjectName(QStringLiteral("fraFont"));
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);
    auto* grid = new QGridLayout(this);
    auto* title = new QLabel(QStringLiteral("Font Selector"), this);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    grid->addWidget(title, 0, 0, 1, 2);
    lstFonts_ = new QListWidget(this);
    lstFonts_->setObjectName(QStringLiteral("lstFonts"));
    lstSize_ = new QListWidget(this);
    lstSize_->setObjectName(QStringLiteral("lstSize"));
    lstSize_->setMaximumWidth(80);
    grid->addWidget(lstFonts_, 1, 0);
    grid->addWidget(lstSize_, 1, 1);
    labFont_ = new QLabel(this);
    labFont_->setObjectName(QStringLiteral("labFont"));
    labFont_->setAlignment(Qt::AlignCenter);
    labFont_->setWordWrap(true);
    labFont_->setMaximumSize(kSampleWidth, kSampleHeight);
    labFont_->setMinimumHeight(60);
    grid->addWidget(labFont_, 2, 0, 1, 2, Qt::AlignCenter);
    labSize_ = new QLabel(this);
    labSize_->setObjectName(QStringLiteral("labSize"));
    QFont big = labSize_->font();
    big.setPointSize(16);
    labSize_->setFont(big);
    grid->addWidget(labSize_, 3, 0, 1, 2, Qt::AlignCenter);
    cmdOKfont_ = new QPushButton(QStringLiteral("All done"), this);
    cmdOKfont_->setObjectName(QStringLiteral("cmdOKfont"));
    mdFontX_ = new QPushButton(QStringLiteral("Leave it"), this);
    mdFontX_->setObjectName(QStringLiteral("mdFontX"));
    cmdDefault_ =
        new QPushButton(QStringLiteral("Make this font and size your start-up settings."), this);
    cmdDefault_->setObjectName(QStringLiteral("cmdDefault"));
    // With auto-default off, no button becomes the one Enter presses, so Enter in a list goes to
    // itemActivated instead.
    for (QPushButton* b : {cmdOKfont_, mdFontX_, cmdDefault_})
        b->setAutoDefault(false);
    grid->addWidget(cmdOKfont_, 4, 0);
    grid->addWidget(mdFontX_, 4, 1);
    grid->addWidget(cmdDefault_, 5, 0, 1, 2);

    // Both signals are wired: a click on the row that is already current changes no row, and
    // keyboard moves change the row without any click.
    connect(lstFonts_, &QListWidget::itemClicked, this, &FontPanel::fontChosen);
    connect(lstFonts_, &QListWidget::currentRowChanged, this, &FontPanel::fontChosen);
    connect(lstSize_, &QListWidget::itemClicked, this, &FontPanel::sizeChosen);
    connect(lstSize_, &QListWidget::currentRowChanged, this, &FontPanel::sizeChosen);
    // Enter in a list takes the choice.
    connect(lstFonts_, &QListWidget::itemActivated, this, &FontPanel::AllDone);
    connect(lstSize_, &QListWidget::itemActivated, this, &FontPanel::AllDone);
    connect(cmdOKfont_, &QPushButton::clicked, this, &FontPanel::AllDone);
    connect(mdFontX_, &QPushButton::clicked, this, &FontPanel::LeaveIt);
    connect(cmdDefault_, &QPushButton::clicked, this, &FontPanel::MakeDefault);
    hide();
}

void FontPanel::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        LeaveIt();
        return;
    }
    QFrame::keyPressEvent(e);
}

std::optional<QString> FontPanel::chosenName() const
{
    // A current row that is not selected counts as no choice, so AllDone leaves that attribute of
    // the selection alone.
    if (const QListWidgetItem* item = lstFonts_->currentItem(); item && item->isSelected())
        return item->text();
    return std::nullopt;
}

std::optional<int> FontPanel::chosenSize() const
{
    if (const QListWidgetItem* item = lstSize_->currentItem(); item && item->isSelected())
        return item->text().toInt();
    return std::nullopt;
}

void FontPanel::Open()
{
    const std::optional<QString> name = rtb_.SelFontName();
    const std::optional<double> size = rtb_.SelFontSize();
    {
        // Blocked, so filling and preselecting do not run fontChosen and sizeChosen; the sample is
        // drawn once, below.
        const QSignalBlocker quietFonts(lstFonts_);
        const QSignalBlocker quietSizes(lstSize_);
        lstFonts_->clear();
        lstFonts_->addItems(names_);
        lstSize_->clear();
        for (int s = kSmallest; s <= kLargest; ++s)
            lstSize_->addItem(QString::number(s));
        // Reset here, so sizeChosen treats the next size row as new when the selection reports no
        // size.
        lastSize_ = -1;
        if (name) {
            // MatchFixedString compares the whole name without regard to case; a name that is not
            // in the list leaves no row current.
            const auto found = lstFonts_->findItems(*name, Qt::MatchFixedString);
            if (!found.isEmpty())
                lstFonts_->setCurrentItem(found.front());
        }
        if (size) {
            // The first size at or just above the selection's, rounded; else 7.
            const int wanted = static_cast<int>(*size + 0.5);
            // Example: a selection of 10.6 points gives wanted 11 and row 5, since the sizes start
            // at 6; 5.2 gives 5, which matches 6 at row 0; 200 matches nothing, so row 1 stays.
            int row = 1;
            for (int r = 0; r < lstSize_->count(); ++r) {
                const int s = lstSize_->item(r)->text().toInt();
                if (s == wanted || s == wanted + 1) {
                    row = r;
                    break;
                }
            }
            lstSize_->setCurrentRow(row);
            lastSize_ = row;
        }
    }
    // With no size row chosen, the sample and the caption use 12 points.
    const int sampleSize = chosenSize().value_or(12);
    if (name && size) {
        showSample(*name, sampleSize);
    } else {
        labFont_->clear();
        labSize_->setText(sizeCaption(sampleSize));
    }
    adjustSize();
    // Example: a 300-pixel panel in an 800-pixel window sits at x 250. A 900-pixel panel gives
    // (−100)/2 = −50, then the min gives −100, then the max gives 0, so its left edge stays inside
    // the window.
    const int top = (host_.toolbarBottom ? host_.toolbarBottom() : 0) + kBelowToolbar;
    const int left =
        std::max(0, std::min((window_->width() - width()) / 2, window_->width() - width()));
    move(left, top);
    show();
    raise();
    lstFonts_->setFocus(Qt::OtherFocusReason);
}

void FontPanel::showSample(const QString& name, int size)
{
    QFont f(name);
    f.setPointSize(size);
    f.setItalic(false);
    labFont_->setFont(f);
    // A name is reported missing only when it is neither in the offered list nor the family
    // actually drawn, so "Arial" offered for Liberation Sans is not called missing.
    const QString drawnBy = QFontInfo(f).family();
    // A font this computer lacks is drawn in another; the sample says so.
    const bool missing = !names_.contains(name, Qt::CaseInsensitive) &&
                         drawnBy.compare(name, Qt::CaseInsensitive) != 0;
    labFont_->setText(
        missing ? name + QStringLiteral(" is not on this computer: shown in ") + drawnBy : name);
    labSize_->setText(sizeCaption(size));
}

void FontPanel::fontChosen()
{
    if (const auto name = chosenName())
        showSample(*name, chosenSize().value_or(12));
}

void FontPanel::sizeChosen()
{
    const int row = lstSize_->currentRow();
    // itemClicked and currentRowChanged both call here for one choice, and lastSize_ lets only the
    // first of them redraw. A cleared list, with row −1 and no selection, does nothing.
    if (row == lastSize_ || !chosenSize())
        return;
    lastSize_ = row;
    // The sample's own font keeps the chosen family; only its size changes.
    QFont f = labFont_->font();
    f.setPointSize(*chosenSize());
    labFont_->setFont(f);
    labSize_->setText(sizeCaption(*chosenSize()));
}

void FontPanel::AllDone()
{
    const std::optional<QString> name = chosenName();
    const std::optional<int> size = chosenSize();
    if (name || size) {
        // The name and size change together: one step to undo.
        QTextCursor block(rtb_.document());
        block.beginEditBlock();
        if (name)
            rtb_.SetSelFontName(*name);
        if (size) {
            // The document holds true sizes; the display scale is the view's.
            rtb_.SetSelFontSize(*size);
            if (host_.KeepSz)
                *host_.KeepSz = *size;
        }
        block.endEditBlock();
    }
    // Both lists are emptied on leaving; Open fills them again each time.
    lstFonts_->clear();
    lstSize_->clear();
    hide();
    if (host_.reflectSelection)
        host_.reflectSelection();
    if (rtb_.isEnabled())
        rtb_.setFocus(Qt::OtherFocusReason);
    // The host hears of a change only when a name or a size was applied.
    if ((name || size) && host_.changed)
        host_.changed();
}

void FontPanel::LeaveIt()
{
    // Nothing is applied, and the lists keep their rows until the next Open refills them.
    hide();
    if (rtb_.isEnabled())
        rtb_.setFocus(Qt::OtherFocusReason);
}

void FontPanel::MakeDefault()
{
    // AllDone clears the lists, so the settings are read back from the control's selection rather
    // than from the lists; when the control reports no name or no size, that setting is not
    // written.
    AllDone();
    if (const auto name = rtb_.SelFontName())
        settings_.WriteSetting(settings::Font, *name);
    if (const auto size = rtb_.SelFontSize())
        settings_.WriteSetting(settings::FontSize, QString::number(*size));
}

} // namespace qm::editor
