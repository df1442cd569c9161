/*
 * A row that lays itself out, with tool buttons and font and size boxes above the rich text
 * control. Each position from 1 to kPositions is described by kTable. Placeholder positions get no
 * button: position 1 is a blank gap, and 17 and 18 are where the two boxes sit. SetToolbar shrinks
 * the icons to fit the window width and moves whatever still does not fit into a "»" menu. It then
 * calls ReflectSelection, which presses the buttons that match the selection. Clicks reach
 * buttonClicked, which either edits the document directly or calls the optional commands_
 * callbacks; a missing callback says the feature is not ready. An event filter adds spoken help on
 * hover, arrow-key movement and Enter handling.
 */
#include "editor/toolbar.h"

#include "editor/character_format.h"
#include "editor/editor_log.h"
#include "editor/not_ready.h"
#include "platform/dialogs.h"
#include "platform/rich_text/rich_text_control.h"
#include "platform/screen_state.h"
#include "platform/speaker.h"
#include "platform/spoken_prompts.h"

#include <QComboBox>
#include <QEvent>
#include <QImageReader>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPalette>
#include <QStandardPaths>
#include <QTextDocument>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <set>

namespace qm::editor {

using platform::RichTextControl;
using Alignment = RichTextControl::Alignment;

namespace {

using S = Toolbar::Style;

// Entry pos - 1 describes position pos, so the alignment group is positions 7 to 9, the four
// toggles are 10 to 13, superscript and subscript are 14 and 15, and Help is 26. The strings give
// the tool tip, the spoken help, the text caption used when no icon is drawn, and the object name.
const std::array<Toolbar::Position, Toolbar::kPositions> kTable = {{
    {S::Placeholder, 0, "", "", "", "", ""},
    {S::Plain, 1, "", "OPEN some saved writing. (Ctrl+O)", "Open some saved writing.", "Open",
     "cmdOpen"},
    {S::Plain, 2, "", "SAVE your writing to disk. (Ctrl+S)", "SAVE your writing to disk.", "Save",
     "cmdSave"},
    {S::Plain, 3, "", "PRINT your work.(Alt+P)", "PRINT your work", "Print", "cmdPrint"},
    {S::Plain, 4, "", "Edit your text.", "Edit your text.", "Edit", "cmdEdit"},
    {S::Plain, 5, "", "Start some NEW writing", "Start some NEW writing", "New", "cmdNew"},
    {S::Group, 6, "", "Make the typing line up on the left.",
     "Make the typing line up on the left.", "Left", "cmdLeft"},
    {S::Group, 7, "", "Make the typing centre itself.", "Make the typing centre itself.", "Centre",
     "cmdCentre"},
    {S::Group, 8, "", "Make the typing line up to the right.",
     "Make the typing line up to the right.", "Right", "cmdRight"},
    {S::Check, 9, "", "Make the typing BOLD and thick.(Ctrl+B)", "Make the typing BOLD and thick",
     "B", "cmdBold"},
    {S::Check, 10, "", "UNDERLINE the typing.(Ctrl+U)", "Underline the typing.", "U",
     "cmdUnderline"},
    {S::Check, 11, "", "CROSS-OUT the typing.", "CROSS-OUT the typing", "S", "cmdStrike"},
    {S::Check, 12, "", "ITALIC script (letters slope to the right).(Alt+I)",
     "ITALIC script (letters slope to the right)", "I", "cmdItalic"},
    {S::Group, 13, "", "Superscript (small and raised)", "Superscript (small and raised)",
     "x\u00b2", "cmdSuper"},
    {S::Group, 14, "super", "Subscript (small and lowered)", "Sub, script. (small and lowered)",
     "x\u2082", "cmdSub"},
    {S::Plain, 15, "colour", "Choose the COLOUR to write in.", "Choose the COLOUR to write in.",
     "Colour", "cmdColour"},
    {S::Placeholder, 0, "combo1", "Font", "", "", ""},
    {S::Placeholder, 0, "combo2", "Size", "", "", ""},
    {S::Plain, 16, "picture", "Load a PICTURE.", "Load, a PICTURE.", "Picture", "cmdPicture"},
    {S::Plain, 17, "", "View WHOLE PAGE.", "View WHOLE PAGE.", "Page", "cmdWholePage"},
    {S::Plain, 18, "", "FIND/REPLACE a word. (Ctrl+F)", "FIND or REPLACE a word.", "Find",
     "cmdFind"},
    {S::Plain, 19, "", "UNDO last action.", "unn-do, last action.", "Undo", "cmdUndo"},
    {S::Plain, 21, "", "CUT highlighted text. (Ctrl+X)", "CUT highlighted text.", "Cut", "cmdCut"},
    {S::Plain, 22, "", "COPY highlighted text. (Ctrl+C)", "COPY highlighted text.", "Copy",
     "cmdCopy"},
    {S::Plain, 23, "", "PASTE text. (Ctrl+V)", "PASTE text.", "Paste", "cmdPaste"},
    {S::Plain, 24, "", "HELP", "Help!", "Help", "cmdHelp"},
}};

// Position 22 is the Undo entry; its enabled state follows CanUndo through updateUndo.
constexpr int kUndo = 22;
// Each button carries its position in this dynamic property. eventFilter reads it back when the
// pointer enters, and widgets without it are not spoken.
constexpr char kPositionProperty[] = "qmToolbarPosition";

// The size box: "----" first, then one entry per whole point.
constexpr int kFirstSize = 7;
// Index k of the size box holds size k + 6, so index 6 is "12". Index 0 is the "----" entry.
constexpr int kLastSize = 140;

// The dark ink of the toolbar's symbols (outlines, letters, alignment bars).
const QColor kInk(0x1a, 0x1a, 0x1a);
// The ground the row takes on a dark desktop.
const QColor kLightGround(0xef, 0xef, 0xef);

// Relative luminance of a colour, as contrast ratios are reckoned for the screen.
double luminance(const QColor& c)
{
    // Removes the sRGB transfer curve from each channel before the channels are weighted: a
    // channel of 0.5 becomes about 0.214.
    const auto channel = [](double v) {
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

double contrast(const QColor& a, const QColor& b)
{
    // Gives a ratio from 1 to 21, whichever colour is the lighter. The ink against pure white
    // comes to about 17.4.
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The symbols are drawn in dark ink: the row keeps a light ground of its own whatever the
// desktop's colours, so each keeps a clear contrast. A light desktop keeps its own colours.
QPalette lightGround(const QPalette& desktop)
{
    // The desktop's palette is kept only when both its window and button colours give at least 7:1
    // against the ink. Otherwise the whole palette is replaced by the light ground and a blue
    // highlight.
    if (contrast(kInk, desktop.color(QPalette::Window)) >= 7 &&
        contrast(kInk, desktop.color(QPalette::Button)) >= 7)
        return desktop;
    QPalette p(kLightGround, kLightGround);
    p.setColor(QPalette::Highlight, QColor(0x30, 0x8c, 0xc6));
    p.setColor(QPalette::HighlightedText, Qt::white);
    return p;
}

QString pictureFilter()
{
    // The set drops duplicate patterns and sorts them. Each format reported by QImageReader, such
    // as "png", becomes "*.png".
    std::set<QString> patterns;
    for (const QByteArray& format : QImageReader::supportedImageFormats())
        patterns.insert(QStringLiteral("*.") + QString::fromLatin1(format).toLower());
    QStringList list(patterns.begin(), patterns.end());
    return QStringLiteral("Picture files (") + list.join(u' ') + u')';
}

} // namespace

// Positions start at 1. at() throws std::out_of_range for any position outside 1 to kPositions.
const Toolbar::Position& Toolbar::position(int pos)
{
    return kTable.at(pos - 1);
}

// Builds a button for each position that is not a placeholder; all buttons except the Plain ones
// are checkable. Each button is filtered here for hover speech, arrows and Enter. The geometry is
// left at its defaults until SetToolbar runs.
Toolbar::Toolbar(RichTextControl& rtb, platform::SpokenPrompts& prompts,
                 const platform::ScreenState& screen, ToolbarState state, QWidget* parent)
    : QWidget(parent), rtb_(rtb), prompts_(prompts), screen_(screen), s_(state)
{
    setObjectName(QStringLiteral("Toolbar1"));
    setAutoFillBackground(true);
    setPalette(lightGround(palette()));
    for (int pos = 1; pos <= kPositions; ++pos) {
        const Position& p = position(pos);
        if (p.style == Style::Placeholder)
            continue;
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(p.objectName));
        b->setToolTip(QString::fromUtf8(p.toolTip));
        b->setAccessibleName(QString::fromUtf8(p.caption));
        b->setAutoRaise(true);
        b->setCheckable(p.style != Style::Plain);
        // Reached with Tab and the arrows; a click leaves the focus in the document.
        b->setFocusPolicy(Qt::TabFocus);
        b->setProperty(kPositionProperty, pos);
        b->installEventFilter(this);
        connect(b, &QToolButton::clicked, this, [this, pos] { buttonClicked(pos); });
        buttons_[pos - 1] = b;
    }

    combo1_ = new QComboBox(this);
    combo1_->setObjectName(QStringLiteral("Combo1"));
    combo1_->setToolTip(QStringLiteral("Font"));
    combo1_->setAccessibleName(QStringLiteral("Font"));
    combo1_->setFocusPolicy(Qt::TabFocus);
    combo1_->installEventFilter(this);
    connect(combo1_, &QComboBox::activated, this, &Toolbar::fontChosen);

    combo2_ = new QComboBox(this);
    combo2_->setObjectName(QStringLiteral("Combo2"));
    combo2_->setToolTip(QStringLiteral("Size"));
    combo2_->setAccessibleName(QStringLiteral("Size"));
    combo2_->setFocusPolicy(Qt::TabFocus);
    // A size may be typed as well as chosen; what is typed is checked when it is entered.
    combo2_->setEditable(true);
    combo2_->setInsertPolicy(QComboBox::NoInsert);
    // A screen reader lands in the box where the size is typed: it says what it is for.
    combo2_->lineEdit()->setAccessibleName(QStringLiteral("Size"));
    combo2_->lineEdit()->installEventFilter(this);
    combo2_->addItem(QStringLiteral("----"));
    for (int s = kFirstSize; s <= kLastSize; ++s)
        combo2_->addItem(QString::number(s));
    // The box shows nothing until ReflectSelection picks the selection's size.
    combo2_->setCurrentIndex(-1);
    connect(combo2_, &QComboBox::activated, this, &Toolbar::sizeChosen);

    overflow_ = new QToolButton(this);
    overflow_->setObjectName(QStringLiteral("cmdMore"));
    overflow_->setText(QStringLiteral("\u00bb"));
    overflow_->setToolTip(QStringLiteral("More buttons"));
    overflow_->setAccessibleName(QStringLiteral("More buttons"));
    overflow_->setFocusPolicy(Qt::TabFocus);
    overflow_->setPopupMode(QToolButton::InstantPopup);
    overflow_->installEventFilter(this);
    overflowMenu_ = new QMenu(overflow_);
    overflow_->setMenu(overflowMenu_);
    // The overflow button shows only when SetToolbar finds positions that do not fit.
    overflow_->hide();

    // changed may bring a new document; watchDocument then connects the undo signal for it.
    connect(&rtb_, &RichTextControl::changed, this, &Toolbar::watchDocument);
    watchDocument();
}

Toolbar::~Toolbar() = default;

QToolButton* Toolbar::button(int pos) const
{
    if (pos < 1 || pos > kPositions)
        return nullptr;
    return buttons_[pos - 1];
}

// Valid only after SetToolbar has run; at() throws outside 1 to kPositions.
bool Toolbar::inOverflow(int pos) const
{
    return overflowed_.at(pos - 1);
}

void Toolbar::setFontNames(const QStringList& names)
{
    const QString shown = combo1_->currentText();
    combo1_->clear();
    combo1_->addItems(names);
    // The shown font stays selected when the new list still has it; otherwise findText gives -1
    // and the box is left blank.
    combo1_->setCurrentIndex(combo1_->findText(shown));
}

// Starts from kStartDivisor and raises the divisor one step at a time, which shrinks unit_ and the
// icons, until the last position ends inside the width. It also stops when the icon reaches
// kMinIcon or the divisor reaches kMaxDivisor. With px and py of 1, a width of 1000 and a divisor
// of 40 give 25 by 25 icons.
void Toolbar::SetToolbar(int windowWidth)
{
    const double px = screen_.px();
    const double py = screen_.py();
    // Keeps the arithmetic from working with a zero or negative width.
    const int width = std::max(1, windowWidth);
    const auto unitFor = [&](int divisor) {
        return static_cast<int>(std::lround(width * px / divisor));
    };
    divisor_ = kStartDivisor;
    for (;;) {
        unit_ = unitFor(divisor_);
        // Capped: smaller pictures could not be made out, so the row overflows instead.
        const bool smallest = std::lround(unit_ / px) <= kMinIcon;
        if (smallest)
            unit_ = static_cast<int>(std::lround(kMinIcon * px));
        iconSize_ = QSize(static_cast<qint16>(std::lround(unit_ / px)),
                          static_cast<qint16>(std::lround(unit_ / py)));
        layoutRow();
        if (rects_[kPositions - 1].right() < width || smallest || divisor_ >= kMaxDivisor)
            break;
        ++divisor_;
    }

    // What does not fit goes into the menu at the row's end.
    overflowMenu_->clear();
    overflowed_.fill(false);
    const bool overflowing = rects_[kPositions - 1].right() >= width;
    const int bh = iconSize_.height() + kButtonPadding;
    if (overflowing) {
        const int ow = std::max(iconSize_.width() + kButtonPadding, 24);
        const int avail = width - ow;
        for (int pos = 2; pos <= kPositions; ++pos) {
            if (rects_[pos - 1].right() < avail)
                continue;
            overflowed_[pos - 1] = true;
            if (QToolButton* b = button(pos)) {
                QAction* a = overflowMenu_->addAction(b->toolTip());
                a->setCheckable(b->isCheckable());
                // A menu entry clicks the real button, so it takes the same path as a mouse click,
                // including turning a checkable button over.
                connect(a, &QAction::triggered, this, [this, pos] { click(pos); });
            }
        }
        overflow_->setGeometry(avail, 1, ow, bh);
        overflow_->show();
    } else {
        overflow_->hide();
    }

    // Passes the device pixel ratio to the icon callback, so pixmaps can be drawn for high-density
    // screens. A missing callback or a null pixmap leaves the button showing its text caption
    // instead.
    const qreal ratio = devicePixelRatioF();
    for (int pos = 2; pos <= kPositions; ++pos) {
        QToolButton* b = button(pos);
        if (!b)
            continue;
        // Every build starts with the buttons released; ReflectSelection sets them again.
        b->setChecked(false);
        b->setGeometry(rects_[pos - 1]);
        const QPixmap pm = icons_ ? icons_(position(pos).image, iconSize_, ratio) : QPixmap();
        if (!pm.isNull()) {
            b->setIcon(QIcon(pm));
            b->setIconSize(iconSize_);
            b->setToolButtonStyle(Qt::ToolButtonIconOnly);
        } else {
            b->setIcon(QIcon());
            b->setText(QString::fromUtf8(position(pos).caption));
            b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        }
        b->setVisible(!overflowed_[pos - 1]);
    }
    QFont boxFont = font();
    // The boxes' text is 45% of the button height, held between 11 and 22 pixels: a button 40 high
    // gives 18.
    boxFont.setPixelSize(std::clamp(bh * 9 / 20, 11, 22));
    combo1_->setFont(boxFont);
    combo2_->setFont(boxFont);
    // rects_[16] and rects_[17] are positions 17 and 18, the slots that layoutRow widened for the
    // boxes.
    combo1_->setGeometry(rects_[16]);
    combo2_->setGeometry(rects_[17]);
    combo1_->setVisible(!overflowed_[16]);
    combo2_->setVisible(!overflowed_[17]);
    combo1_->raise();
    combo2_->raise();
    updateUndo();

    // The height leaves a pixel above and below the buttons, which start at y = 1.
    resize(width, bh + 2);
    setMinimumHeight(bh + 2);
    show();
    // Called after show, because ReflectSelection does nothing while the row is hidden.
    ReflectSelection();
    qCDebug(lcEditor) << "toolbar fitted: divisor" << divisor_ << "icon" << iconSize_ << "overflow"
                      << overflowing;
}

// Places every position left to right at y = 1. Position 1 is a narrow gap of unit_ / 6 / px. The
// font box is three times, and the size box one and a half times, the width of position 16: with
// 30-wide buttons they are 90 and 45.
void Toolbar::layoutRow()
{
    const int bw = iconSize_.width() + kButtonPadding;
    const int bh = iconSize_.height() + kButtonPadding;
    int x = 0;
    for (int pos = 1; pos <= kPositions; ++pos) {
        int w = bw;
        if (pos == 1)
            w = static_cast<int>(std::lround(unit_ / 6.0 / screen_.px()));
        else if (pos == 17)
            w = 3 * rects_[15].width();
        else if (pos == 18)
            w = static_cast<int>(std::lround(1.5 * rects_[15].width()));
        rects_[pos - 1] = QRect(x, 1, w, bh);
        x += w;
    }
}

// An unknown alignment releases all three alignment buttons. The four toggles are read in order,
// and the first mixed one stops the method, leaving that toggle and everything after it (script,
// font and size) as it was. A missing font name or size also stops it there.
void Toolbar::ReflectSelection()
{
    if (!isVisible())
        return;
    const std::optional<Alignment> a = rtb_.SelAlignment();
    button(7)->setChecked(a == Alignment::Left);
    button(8)->setChecked(a == Alignment::Center);
    button(9)->setChecked(a == Alignment::Right);
    constexpr Toggle toggles[] = {Toggle::Bold, Toggle::Underline, Toggle::Strike, Toggle::Italic};
    for (int i = 0; i < 4; ++i) {
        const std::optional<bool> on = toggleState(rtb_, toggles[i]);
        if (!on)
            return; // mixed: the rest stays as it is
        button(10 + i)->setChecked(*on);
    }
    const std::optional<int> offset = rtb_.SelCharOffset();
    button(14)->setChecked(offset && *offset > 0);
    button(15)->setChecked(offset && *offset < 0);

    const std::optional<QString> name = rtb_.SelFontName();
    if (!name)
        return;
    // MatchFixedString compares without regard to case. A name that is not in the list leaves the
    // box unchanged.
    const int entry = combo1_->findText(*name, Qt::MatchFixedString);
    if (entry >= 0)
        combo1_->setCurrentIndex(entry);

    const std::optional<double> size = rtb_.SelFontSize();
    if (!size)
        return;
    // The document holds true sizes: the size shown is the size written.
    const int n = static_cast<int>(*size);
    int shown = 1;
    if (n >= kFirstSize - 1 && n <= kLastSize)
        shown = std::max(n, kFirstSize) - kFirstSize + 1;
    combo2_->setCurrentIndex(shown);
}

// QToolButton::click turns a checkable button over and emits clicked, just as a mouse press does.
void Toolbar::click(int pos)
{
    if (QToolButton* b = button(pos))
        b->click();
}

// Speech is stopped first, so spoken help does not run over the command. When the position is one
// that edits and changesWait says to wait, the click is undone through ReflectSelection and
// nothing else happens.
void Toolbar::buttonClicked(int pos)
{
    prompts_.speaker().StopSpeech();
    if (commands_.beforeCommand)
        commands_.beforeCommand(pos);
    if (!button(21)->isEnabled())
        button(20)->setEnabled(true);
    // The format, picture and clipboard buttons change the document here; the other
    // commands look after themselves.
    const bool edits = (pos >= 7 && pos <= 16) || pos == 19 || pos == 22 || pos == 23 || pos == 25;
    if (edits && editWaits())
        return;

    switch (pos) {
        case 2: run(commands_.open, QStringLiteral("Opening")); break;
        case 3: run(commands_.save, QStringLiteral("Saving")); break;
        case 4:
            if (documentEmpty()) {
                tell(QStringLiteral("Nothing to print. OK."), QStringLiteral("Nothing to print."));
                focusDocument();
                break;
            }
            run(commands_.print, QStringLiteral("Printing"));
            break;
        case 5: run(commands_.edit, QStringLiteral("The edit panel")); break;
        case 6: run(commands_.newDocument, QStringLiteral("New writing")); break;
        case 7:
        case 8:
        case 9: {
            const Alignment a = pos == 7   ? Alignment::Left
                                : pos == 8 ? Alignment::Center
                                           : Alignment::Right;
            // The three alignment buttons act as one group: only the clicked one stays pressed,
            // even when clicking it again would have released it. The alignment is written only
            // when it differs.
            for (int p = 7; p <= 9; ++p)
                button(p)->setChecked(p == pos);
            if (rtb_.SelAlignment() != a)
                rtb_.SetSelAlignment(a);
            break;
        }
        // By now the click has turned the button over, so its new checked state is what gets
        // applied to the selection.
        case 10: setToggle(rtb_, Toggle::Bold, button(pos)->isChecked()); break;
        case 11: setToggle(rtb_, Toggle::Underline, button(pos)->isChecked()); break;
        case 12: setToggle(rtb_, Toggle::Strike, button(pos)->isChecked()); break;
        case 13: setToggle(rtb_, Toggle::Italic, button(pos)->isChecked()); break;
        case 14:
        case 15: superOrSub(pos); break;
        case 16: chooseColour(); break;
        case 19: insertPicture(); break;
        case 20:
            if (documentEmpty()) {
                tell(QStringLiteral("Nothing to preview. OK."),
                     QStringLiteral("Nothing to preview"));
                break;
            }
            run(commands_.wholePage, QStringLiteral("Whole page view"));
            break;
        case 21: run(commands_.find, QStringLiteral("Find and replace")); break;
        // An injected callback wins; without one, the control's own undo, cut, copy or paste runs.
        case 22: commands_.undo ? commands_.undo() : rtb_.Undo(); break;
        case 23: commands_.cut ? commands_.cut() : rtb_.Cut(); break;
        case 24: commands_.copy ? commands_.copy() : rtb_.Copy(); break;
        case 25: commands_.paste ? commands_.paste() : rtb_.Paste(); break;
        case 26: run(commands_.help, QStringLiteral("Help")); break;
        default: break;
    }
    update();
}

void Toolbar::superOrSub(int pos)
{
    // A pair of which at most one is pressed; clicking the pressed one releases it. The click
    // has already turned the button over.
    QToolButton* clicked = button(pos);
    QToolButton* other = button(pos == 14 ? 15 : 14);
    if (clicked->isChecked()) {
        other->setChecked(false);
        // The size last applied through the size box (s_.KeepSz) goes with the script change.
        setScript(rtb_, pos == 14 ? Script::Super : Script::Sub, s_.KeepSz);
    } else {
        clearScript(rtb_, s_.KeepSz);
    }
    focusDocument();
}

void Toolbar::chooseColour()
{
    // Left-for-later marking is the checker's: the user removes it with its own button.
    if (selectionHolds(rtb_, kLeftForLaterColour)) {
        prompts_.dialogs().message({QStringLiteral("Use 'Remove blue text marking' button\n"
                                                   "to remove marking from text."),
                                    QStringLiteral("Marked text"), platform::DialogButtons::Ok,
                                    platform::DialogIcon::None, std::nullopt});
        return;
    }
    // A selection with mixed colours opens the chooser on black. A cancelled chooser leaves the
    // text as it was.
    const QColor initial = rtb_.SelColor().value_or(QColor(Qt::black));
    const std::optional<QColor> chosen = prompts_.dialogs().chooseColour(initial);
    if (!chosen)
        return;
    rtb_.SetSelColor(nonMarkingColour(*chosen));
}

// The file dialog starts in the user's pictures folder and filters by every format that
// QImageReader can read. A cancel or an empty path does nothing. A non-empty string back from the
// insert is the problem to show, in which case the focus is not moved.
void Toolbar::insertPicture()
{
    platform::FileRequest request;
    request.title = QStringLiteral("Load a picture");
    request.folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    request.filters = {pictureFilter()};
    const std::optional<platform::FileAnswer> file = prompts_.dialogs().openFile(request);
    if (!file || file->path.isEmpty())
        return;
    const QString problem = editor::insertPicture(rtb_, file->path);
    if (!problem.isEmpty()) {
        tell(QStringLiteral("This picture could not be loaded. OK."), problem,
             QStringLiteral("Load a picture"));
        return;
    }
    focusDocument();
}

void Toolbar::fontChosen(int index)
{
    // A negative index, a hidden window or a pending edit leaves the font unchanged. After a
    // change, the changed callback runs, if there is one.
    if (index < 0 || !window()->isVisible() || editWaits())
        return;
    rtb_.SetSelFontName(combo1_->itemText(index));
    focusDocument();
    if (commands_.changed)
        commands_.changed();
}

void Toolbar::sizeChosen(int index)
{
    if (index <= 0 || !window()->isVisible() || editWaits())
        return; // "----" changes nothing
    applySize(combo2_->itemText(index).toInt());
}

void Toolbar::enterSize(const QString& text)
{
    // When the typed text gives no size, the user is told the allowed range, and ReflectSelection
    // puts the box back to the selection's size.
    if (!window()->isVisible() || editWaits())
        return;
    const std::optional<double> size = fontSizeFromText(text);
    if (!size) {
        tell(QStringLiteral("Please type a size from 1 to 1638. OK."),
             QStringLiteral("Please type a size from 1 to 1638."), QStringLiteral("Size"));
        ReflectSelection();
        return;
    }
    applySize(*size);
    // The box shows the size written, which may be a limit rather than what was typed.
    combo2_->setEditText(QString::number(*size));
}

void Toolbar::applySize(double points)
{
    rtb_.SetSelFontSize(points);
    // Keeps a whole size of at least 1 for the script buttons: 10.5 is kept as 10, and 0.5 as 1.
    s_.KeepSz = std::max(1, static_cast<int>(points));
    focusDocument();
    if (commands_.changed)
        commands_.changed();
}

// Speaks a button's help when the pointer enters it, but only with full help on (FullH). tipHhide_
// marks that Hhide was set here, so the next button may cut in. An Hhide set anywhere else blocks
// speech. When Hhide is found cleared, tipHhide_ is reset too. The button last spoken (TipButton)
// is not repeated, and entries without spoken text are skipped.
void Toolbar::pointerEntered(int pos)
{
    if (!s_.FullH)
        return;
    if (!s_.Hhide)
        tipHhide_ = false;
    // Hhide set by something else: a box is up, or another help phrase is being said.
    if (s_.Hhide && !tipHhide_)
        return;
    if (pos == TipButton || position(pos).spoken[0] == '\0')
        return;
    platform::Speaker& voice = prompts_.speaker();
    voice.StopSpeech();
    s_.Hhide = true;
    tipHhide_ = true;
    voice.Speak(QString::fromUtf8(position(pos).spoken));
    TipButton = pos;
}

void Toolbar::run(const std::function<void()>& command, const QString& feature)
{
    // A missing command says the feature is not ready, with an empty title rather than
    // sayNotReady's default.
    if (command)
        command();
    else
        sayNotReady(prompts_, feature, QString());
}

void Toolbar::tell(const QString& spoken, const QString& shown, const QString& title)
{
    prompts_.tell(spoken, shown, title);
}

// True when the changesWait callback exists and returns true. In that case the buttons and boxes
// are first reset to match the selection, which undoes the click.
bool Toolbar::editWaits()
{
    if (!commands_.changesWait || !commands_.changesWait())
        return false;
    ReflectSelection();
    return true;
}

void Toolbar::focusDocument()
{
    if (commands_.focusDocument)
        commands_.focusDocument();
    else if (rtb_.isEnabled())
        rtb_.setFocus();
}

bool Toolbar::documentEmpty() const
{
    return rtb_.document()->isEmpty();
}

void Toolbar::updateUndo()
{
    if (QToolButton* undo = button(kUndo))
        undo->setEnabled(rtb_.CanUndo());
}

// Connects the undo signal once for each distinct document, so a document that replaces the old
// one gets its own connection.
void Toolbar::watchDocument()
{
    QTextDocument* doc = rtb_.document();
    if (doc == watchedDocument_)
        return;
    watchedDocument_ = doc;
    connect(doc, &QTextDocument::undoAvailable, this, [this](bool) { updateUndo(); });
    updateUndo();
}

// The order covers positions 2 to 26, with the overflow button last, and keeps only controls that
// are visible and enabled. Steps wrap around: Right on the last control goes to the first. A
// widget that is not in the list sends the focus to the first control.
void Toolbar::moveFocus(QWidget* from, int step)
{
    QList<QWidget*> order;
    for (int pos = 2; pos <= kPositions; ++pos) {
        QWidget* w = pos == 17   ? static_cast<QWidget*>(combo1_)
                     : pos == 18 ? static_cast<QWidget*>(combo2_)
                                 : button(pos);
        if (w && w->isVisible() && w->isEnabled())
            order << w;
    }
    if (overflow_->isVisible())
        order << overflow_;
    if (order.isEmpty())
        return;
    const qsizetype at = order.indexOf(from);
    const qsizetype next = at < 0 ? 0 : (at + step + order.size()) % order.size();
    order[next]->setFocus(Qt::TabFocusReason);
}

bool Toolbar::eventFilter(QObject* watched, QEvent* event)
{
    // Hover speech never takes the Enter event, so the widget still sees it.
    if (event->type() == QEvent::Enter) {
        const QVariant pos = watched->property(kPositionProperty);
        if (pos.isValid())
            pointerEntered(pos.toInt());
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    // In the size box's line edit only Return and Enter are taken, and they apply the typed size.
    // Arrows stay with the text so it can be edited.
    if (watched == combo2_->lineEdit()) {
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            enterSize(combo2_->lineEdit()->text());
            return true;
        }
        return false;
    }
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w)
        return false;
    switch (key->key()) {
        case Qt::Key_Left: moveFocus(w, -1); return true;
        case Qt::Key_Right: moveFocus(w, 1); return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Enter clicks a focused tool button, but not the overflow button, whose menu opens on
            // its own press.
            if (auto* b = qobject_cast<QToolButton*>(w); b && b != overflow_) {
                b->click();
                return true;
            }
            return false;
        default: return false;
    }
}

} // namespace qm::editor
