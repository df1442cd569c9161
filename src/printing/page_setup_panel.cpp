/*
 * Lets the user edit the shared PageState's paper size, orientation and margins in millimetres,
 * converting to and from the twips the state stores. open fills the boxes from page_ and shows the
 * panel. A size or orientation choice only rewrites the boxes and shownOrientation_, and
 * orientationChosen also writes page_.kpOrientation at once. allDone checks every box through
 * readMm on a copy of the page, applies the size, and commits the copy only if the margins fit. It
 * then calls the host callbacks. makeDefaults runs allDone first and then writes the page and font
 * to the settings.
 */
#include "printing/page_setup_panel.h"

#include "printing/page_model.h"
#include "printing/paginator.h"
#include "printing/printing_settings.h"

#include "platform/rich_text/rich_text_control.h"
#include "platform/settings_store.h"
#include "platform/speaker.h"
#include "platform/spoken_prompts.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>

#include <cmath>
#include <utility>

namespace qm::printing {

namespace {

// 1440 twips per inch over 25.4 millimetres per inch, about 56.69 twips per millimetre.
constexpr double kTwipsPerMm = 1440.0 / 25.4;
// The smallest page the panel takes, each way.
constexpr double kSmallestMm = 10;
// 200 inches of twips in millimetres, 5080 mm: the bound readMm puts on a custom width or height.
const double kLargestMm = kLargestPageTwips / kTwipsPerMm;

// Rounds to the nearest twip, so 215.9 mm becomes lround(12239.99...) = 12240.
int mmToTwips(double mm)
{
    return static_cast<int>(std::lround(mm * kTwipsPerMm));
}

// A table size as the panel writes it: "210", "215.9".
QString mmText(double mm)
{
    // Rounds to one decimal, and 'g' with 10 digits drops trailing zeros, so 210.04 shows as "210"
    // and 215.94 as "215.9".
    return QString::number(std::round(mm * 10) / 10, 'g', 10);
}

// A page whose scale is zero or negative, as in a default PageState, falls back to the fixed twips
// per millimetre instead of dividing by zero.
double perMm(double m)
{
    return m > 0 ? m : kTwipsPerMm;
}

} // namespace

PageSetupPanel::PageSetupPanel(PageState& page, platform::SpokenPrompts& prompts,
                               platform::SettingsStore& settings, platform::RichTextControl& rtb,
                               PageSetupHost host, QWidget* parent)
    : QFrame(parent), page_(page), prompts_(prompts), settings_(settings), rtb_(rtb),
      host_(std::move(host))
{
    setObjectName(QStringLiteral("picPSet"));
    setFrameShape(QFrame::Panel);
    setAutoFillBackground(true);
    auto* grid = new QGridLayout(this);
    auto* title = new QLabel(QStringLiteral("Page Setup (All measurements in millimetres)"), this);
    grid->addWidget(title, 0, 0, 1, 4);

    cmbPSz_ = new QComboBox(this);
    cmbPSz_->setObjectName(QStringLiteral("cmbPSz"));
    for (int i = 0; i < kPageSizeCount; ++i)
        cmbPSz_->addItem(pageSizeName(i));
    grid->addWidget(new QLabel(QStringLiteral("Page size"), this), 1, 0);
    grid->addWidget(cmbPSz_, 1, 1, 1, 3);

    // Every size and margin box goes through eventFilter, so a click on one can select its whole
    // text.
    const auto box = [this](const char* name) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        e->installEventFilter(this);
        return e;
    };
    txtPW_ = box("txtPW");
    txtPH_ = box("txtPH");
    grid->addWidget(new QLabel(QStringLiteral("Width"), this), 2, 0);
    grid->addWidget(txtPW_, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("Height"), this), 2, 2);
    grid->addWidget(txtPH_, 2, 3);
    const char* marginNames[] = {"txtM0", "txtM1", "txtM2", "txtM3"};
    const char* marginCaptions[] = {"Left margin", "Right margin", "Top margin", "Lower margin"};
    for (int i = 0; i < 4; ++i) {
        txtM_[static_cast<std::size_t>(i)] = box(marginNames[i]);
        // i / 2 picks row 3 or 4 and (i % 2) * 2 picks column 0 or 2. The lower margin (i = 3),
        // for example, has its label at row 4, column 2 and its box at column 3.
        grid->addWidget(new QLabel(QLatin1String(marginCaptions[i]), this), 3 + i / 2, (i % 2) * 2);
        grid->addWidget(txtM_[static_cast<std::size_t>(i)], 3 + i / 2, (i % 2) * 2 + 1);
    }

    optPort_ = new QRadioButton(QStringLiteral("Portrait"), this);
    optPort_->setObjectName(QStringLiteral("optPort"));
    optLnd_ = new QRadioButton(QStringLiteral("Landscape"), this);
    optLnd_->setObjectName(QStringLiteral("optLnd"));
    labPL_ = new QLabel(this);
    labPL_->setObjectName(QStringLiteral("labPL"));
    grid->addWidget(optPort_, 5, 0);
    grid->addWidget(optLnd_, 5, 1);
    grid->addWidget(labPL_, 5, 2, 1, 2);

    auto* ok = new QPushButton(QStringLiteral("All done"), this);
    ok->setObjectName(QStringLiteral("cmdPsetOK"));
    auto* leaveButton = new QPushButton(QStringLiteral("Leave it"), this);
    leaveButton->setObjectName(QStringLiteral("cmdPSetX"));
    auto* def = new QPushButton(QStringLiteral("Make page and font settings your defaults."), this);
    def->setObjectName(QStringLiteral("cmdPDef"));
    grid->addWidget(ok, 6, 0, 1, 2);
    grid->addWidget(leaveButton, 6, 2, 1, 2);
    grid->addWidget(def, 7, 0, 1, 4);

    // open sets the index with filling_ raised, so only a user's choice or eventFilter's switch to
    // Custom reaches sizeChosen.
    connect(cmbPSz_, &QComboBox::currentIndexChanged, this, [this](int code) {
        if (!filling_)
            sizeChosen(code);
    });
    // The codes 1 and 2 are PageState's portrait and landscape.
    connect(optPort_, &QRadioButton::clicked, this, [this] { orientationChosen(1); });
    connect(optLnd_, &QRadioButton::clicked, this, [this] { orientationChosen(2); });
    connect(ok, &QPushButton::clicked, this, [this] { allDone(); });
    connect(leaveButton, &QPushButton::clicked, this, [this] { leave(); });
    connect(def, &QPushButton::clicked, this, [this] { makeDefaults(); });
    // The panel is built hidden; open fills and shows it.
    hide();
}

void PageSetupPanel::open()
{
    prompts_.speaker().StopSpeech();
    const double mW = perMm(page_.mW), mH = perMm(page_.mH);
    // Floors after adding 0.1, so a margin that converts to 24.95 mm shows as 25, while 24.8 shows
    // as 24.
    const auto whole = [](double mm) {
        return QString::number(static_cast<int>(std::floor(mm + 0.1)));
    };
    txtM_[0]->setText(whole(page_.margeL / mW));
    txtM_[1]->setText(whole(page_.margeR / mW));
    txtM_[2]->setText(whole(page_.margeT / mH));
    txtM_[3]->setText(whole(page_.margeB / mH));

    // Any Orientation other than 2 is shown as portrait, and kpOrientation is reset to match
    // before the size boxes are filled.
    const int orientation = page_.Orientation == 2 ? 2 : 1;
    shownOrientation_ = orientation;
    page_.kpOrientation = orientation;
    labPL_->setText(orientation == 1 ? QStringLiteral("Portrait") : QStringLiteral("Landscape"));
    (orientation == 1 ? optPort_ : optLnd_)->setChecked(true);

    // A size name not in the list opens as Custom.
    const int code = pageSizeCode(page_.pageSize).value_or(kCustomCode);
    filling_ = true;
    cmbPSz_->setCurrentIndex(code);
    filling_ = false;
    // Called directly because the guarded index change above skipped sizeChosen.
    fillSizeBoxes(code);

    if (QWidget* p = parentWidget()) {
        adjustSize();
        move((p->width() - width()) / 2, (p->height() - height()) / 2);
    }
    show();
    raise();
    cmbPSz_->setFocus();
}

void PageSetupPanel::fillSizeBoxes(int code)
{
    // The stored custom measures are used only when the page already is Custom and they are
    // positive. The twips and their shown text are kept so that allDone can tell untouched text
    // apart.
    if (code == kCustomCode) {
        // The current page, as it is turned now.
        customW_ = page_.pageSize == QLatin1String("Custom") && page_.kCustW > 0 ? page_.kCustW
                                                                                 : page_.pageW;
        customH_ = page_.pageSize == QLatin1String("Custom") && page_.kCustH > 0 ? page_.kCustH
                                                                                 : page_.pageH;
        customShownW_ = mmText(customW_ / perMm(page_.mW));
        customShownH_ = mmText(customH_ / perMm(page_.mH));
        txtPW_->setText(customShownW_);
        txtPH_->setText(customShownH_);
        shownOrientation_ = static_cast<int>(page_.kpOrientation) == 2 ? 2 : 1;
        return;
    }
    const PageSizeEntry& e = pageSizeEntry(code);
    // Only a size whose entry turns swaps width and height for landscape; others show their listed
    // measures either way.
    const bool turned = e.turns && page_.kpOrientation == 2;
    txtPW_->setText(mmText(turned ? e.heightMm : e.widthMm));
    txtPH_->setText(mmText(turned ? e.widthMm : e.heightMm));
    shownOrientation_ = static_cast<int>(page_.kpOrientation) == 2 ? 2 : 1;
}

void PageSetupPanel::sizeChosen(int code)
{
    fillSizeBoxes(code);
    // Focus moves to the width box only while the panel is on screen.
    if (code == kCustomCode && isVisible()) {
        txtPW_->setFocus();
        txtPW_->selectAll();
    }
}

void PageSetupPanel::orientationChosen(int orientation)
{
    const int code = cmbPSz_->currentIndex();
    // Custom always counts as turning. The boxes, and the cached custom twips with their text,
    // swap only when the orientation really changes, so clicking the already chosen button swaps
    // nothing.
    const bool turns = code == kCustomCode || pageSizeEntry(code).turns;
    if (orientation != shownOrientation_ && turns) {
        const QString w = txtPW_->text();
        txtPW_->setText(txtPH_->text());
        txtPH_->setText(w);
        std::swap(customShownW_, customShownH_);
        std::swap(customW_, customH_);
    }
    shownOrientation_ = orientation;
    labPL_->setText(orientation == 1 ? QStringLiteral("Portrait") : QStringLiteral("Landscape"));
    // Written to the shared page at once, not only on "All done".
    page_.kpOrientation = orientation;
}

bool PageSetupPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        // A press on the width or height box switches the list to Custom. That runs sizeChosen and
        // refills both boxes before the clicked box's text is selected.
        if (watched == txtPW_ || watched == txtPH_) {
            if (cmbPSz_->currentIndex() != kCustomCode)
                cmbPSz_->setCurrentIndex(kCustomCode);
            auto* box = static_cast<QLineEdit*>(watched);
            box->setFocus();
            box->selectAll();
            // Consuming the press keeps the click from placing the cursor and undoing the
            // selection.
            return true;
        }
        for (QLineEdit* m : txtM_) {
            if (watched == m) {
                m->setFocus();
                m->selectAll();
                return true;
            }
        }
    }
    return QFrame::eventFilter(watched, event);
}

void PageSetupPanel::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        leave();
        return;
    }
    QFrame::keyPressEvent(e);
}

void PageSetupPanel::refuse(const QString& text)
{
    prompts_.tell(text + QStringLiteral(" OK."), text, QStringLiteral("Page setup"));
}

std::optional<double> PageSetupPanel::readMm(QLineEdit* box, const QString& what, bool isPage,
                                             double most)
{
    // Every bound is checked on the number typed, before it becomes whole twips: a margin of
    // forty million millimetres must never wrap round into one that seems to fit.
    QString t = box->text().trimmed();
    // A comma counts as the decimal point, and the C locale parses the number whatever the system
    // locale, so "215,9" reads as 215.9.
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double mm = QLocale::c().toDouble(t, &ok);
    if (!ok || !std::isfinite(mm)) {
        refuse(QStringLiteral("Please type the %1 as a number of millimetres.").arg(what));
    } else if (isPage && mm < kSmallestMm) {
        refuse(
            QStringLiteral("The %1 must be at least %2 millimetres.").arg(what).arg(kSmallestMm));
    } else if (isPage && mm > most) {
        refuse(
            QStringLiteral("The %1 can be at most %2 millimetres: no printer takes a larger page.")
                .arg(what)
                .arg(std::round(most)));
    } else if (!isPage && mm < 0) {
        refuse(QStringLiteral("The %1 cannot be less than nothing.").arg(what));
    } else if (!isPage && mm > most) {
        refuse(QStringLiteral("The %1 can be at most %2 millimetres on this page, so that there "
                              "is room for writing.")
                   .arg(what)
                   .arg(std::floor(std::max(0.0, most))));
    } else {
        return mm;
    }
    // Every refusal leaves the offending box focused and selected, so the user can type over it.
    box->setFocus();
    box->selectAll();
    return std::nullopt;
}

bool PageSetupPanel::allDone()
{
    const int code = cmbPSz_->currentIndex();
    // Changes go to a copy; page_ stays untouched unless every check below passes.
    PageState next = page_;
    next.pageSize = pageSizeName(code);
    next.Orientation = shownOrientation_;
    next.kpOrientation = shownOrientation_;
    if (code == kCustomCode) {
        const auto w = readMm(txtPW_, QStringLiteral("width"), true, kLargestMm);
        if (!w)
            return false;
        const auto h = readMm(txtPH_, QStringLiteral("height"), true, kLargestMm);
        if (!h)
            return false;
        // Text left as it was shown keeps the twips it came from: no drift on every visit.
        next.kCustW = txtPW_->text() == customShownW_ && customW_ > 0 ? customW_ : mmToTwips(*w);
        next.kCustH = txtPH_->text() == customShownH_ && customH_ > 0 ? customH_ : mmToTwips(*h);
    }
    // pageW and pageH of the copy now follow the chosen size and orientation, so the margin bounds
    // below use the new page.
    ApplyPageSize(next);

    const QString what[] = {QStringLiteral("left margin"), QStringLiteral("right margin"),
                            QStringLiteral("top margin"), QStringLiteral("lower margin")};
    // A margin leaves at least a centimetre of its side for writing.
    const double acrossMm = next.pageW / kTwipsPerMm - kSmallestMm;
    const double downMm = next.pageH / kTwipsPerMm - kSmallestMm;
    std::array<int, 4> m{};
    for (std::size_t i = 0; i < 4; ++i) {
        const auto mm = readMm(txtM_[i], what[i], false, i < 2 ? acrossMm : downMm);
        if (!mm)
            return false;
        m[i] = mmToTwips(*mm);
    }
    // At least a centimetre of writing each way.
    if (m[0] + m[1] > next.pageW - kSmallestPageTwips ||
        m[2] + m[3] > next.pageH - kSmallestPageTwips) {
        refuse(QStringLiteral("The margins leave no room for writing on the page."));
        return false;
    }
    next.margeL = m[0];
    next.margeR = m[1];
    next.margeT = m[2];
    next.margeB = m[3];
    // Committed only after every box has been read and the margins fit.
    page_ = next;
    hide();
    if (host_.pageChanged)
        host_.pageChanged();
    if (host_.focusDocument)
        host_.focusDocument();
    return true;
}

bool PageSetupPanel::makeDefaults()
{
    // Nothing is written to the settings unless "All done" accepts the page.
    if (!allDone())
        return false;
    namespace pg = settings;
    const auto num = [](int v) { return QString::number(v); };
    // The font name and size are written only when the control reports one for the selection.
    if (const auto font = rtb_.SelFontName())
        settings_.WriteSetting(QStringLiteral("Font"), *font);
    if (const auto size = rtb_.SelFontSize())
        settings_.WriteSetting(QStringLiteral("FontSize"), QString::number(*size));
    // Margins and page measures are stored in twips, and the orientation as 1 or 2.
    settings_.WriteSetting(pg::margeB, num(page_.margeB));
    settings_.WriteSetting(pg::margeL, num(page_.margeL));
    settings_.WriteSetting(pg::margeR, num(page_.margeR));
    settings_.WriteSetting(pg::margeT, num(page_.margeT));
    settings_.WriteSetting(pg::Orient, num(page_.Orientation));
    settings_.WriteSetting(pg::pageH, num(page_.pageH));
    settings_.WriteSetting(pg::pageSize, page_.pageSize);
    settings_.WriteSetting(pg::pageW, num(page_.pageW));
    return true;
}

void PageSetupPanel::leave()
{
    // Drops whatever the boxes hold; a kpOrientation already written by open or orientationChosen
    // stays in the page.
    hide();
    if (host_.focusDocument)
        host_.focusDocument();
}

} // namespace qm::printing
