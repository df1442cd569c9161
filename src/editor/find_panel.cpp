/*
 * Builds the floating find-and-replace panel and runs its searches over the document's plain text
 * through findIn, isMatch, replaceOne and replaceAll. Every command first asks the host's busy
 * callback and refuses while it answers true. FindText is the one search: it selects the match,
 * scrolls it into view, tells the host, and moves the panel off the match when it is showing. The
 * replace buttons stay disabled until the replace box takes the focus. AllDone hides the panel,
 * disables those buttons again and gives the focus back to the text. Each host callback may be
 * empty and is checked before use.
 */
#include "editor/find_panel.h"

#include "editor/find_text.h"
#include "platform/rich_text/rich_text_control.h"
#include "platform/spoken_prompts.h"

#include <QAbstractTextDocumentLayout>
#include <QCheckBox>
#include <QEvent>
#include <QGraphicsTextItem>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <array>

using qm::platform::RichTextControl;

namespace qm::editor {
namespace {

// 200 twips from the window's edges and the page's top, at 15 twips a pixel.
constexpr int kMargin = 13;

} // namespace

// Every widget is a child of the panel. The panel starts hidden, with Find next and the replace
// controls disabled.
FindPanel::FindPanel(RichTextControl& rtb, platform::SpokenPrompts& prompts, FindPanelHost host,
                     QWidget* window)
    : QFrame(window), rtb_(rtb), prompts_(prompts), host_(std::move(host)), window_(window)
{
    setObjectName(QStringLiteral("picFind"));
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);

    auto* grid = new QGridLayout(this);
    auto* lblFind = new QLabel(QStringLiteral("Find"), this);
    txtFind_ = new QLineEdit(this);
    txtFind_->setObjectName(QStringLiteral("txtFind"));
    lblFind->setBuddy(txtFind_);
    lblReplace_ = new QLabel(QStringLiteral("Replace with"), this);
    lblReplace_->setObjectName(QStringLiteral("lblReplace"));
    txtRepl_ = new QLineEdit(this);
    txtRepl_->setObjectName(QStringLiteral("txtRepl"));
    lblReplace_->setBuddy(txtRepl_);
    chkCase_ = new QCheckBox(QStringLiteral("MaTcH cAsE"), this);
    chkCase_->setObjectName(QStringLiteral("chkCase"));
    chkWhole_ = new QCheckBox(QStringLiteral("Whole word"), this);
    chkWhole_->setObjectName(QStringLiteral("chkWhole"));
    const auto button = [this](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        return b;
    };
    cmdFind_ = button("cmdFind", QStringLiteral(" FIND first"));
    cmdFindNxt_ = button("cmdFindNxt", QStringLiteral(" Find next (F3)"));
    cmdRepl_ = button("cmdRepl", QStringLiteral("Replace"));
    cmdRepAll_ = button("cmdRepAll", QStringLiteral("Replace all"));
    cmdCancelFnd_ = button("cmdCancelFnd", QStringLiteral("All done"));

    grid->addWidget(lblFind, 0, 0);
    grid->addWidget(txtFind_, 0, 1);
    grid->addWidget(lblReplace_, 1, 0);
    grid->addWidget(txtRepl_, 1, 1);
    grid->addWidget(chkCase_, 2, 0);
    grid->addWidget(chkWhole_, 2, 1);
    grid->addWidget(cmdFind_, 3, 0);
    grid->addWidget(cmdFindNxt_, 3, 1);
    grid->addWidget(cmdRepl_, 4, 0);
    grid->addWidget(cmdRepAll_, 4, 1);
    grid->addWidget(cmdCancelFnd_, 5, 0, 1, 2);
    // The keyboard goes round the panel in the order it reads.
    const std::array<QWidget*, 9> order{txtFind_,    txtRepl_, chkCase_,   chkWhole_,    cmdFind_,
                                        cmdFindNxt_, cmdRepl_, cmdRepAll_, cmdCancelFnd_};
    // Each widget hands Tab on to the next one in the array.
    for (std::size_t i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    // Typing a find text enables Find next even before a first search.
    connect(txtFind_, &QLineEdit::textEdited, this, [this] { cmdFindNxt_->setEnabled(true); });
    connect(txtFind_, &QLineEdit::returnPressed, this, &FindPanel::FindFirst);
    connect(txtRepl_, &QLineEdit::returnPressed, this, &FindPanel::Replace);
    // The filter watches the replace box for focus, which is what enables the replace controls.
    txtRepl_->installEventFilter(this);
    connect(cmdFind_, &QPushButton::clicked, this, &FindPanel::FindFirst);
    connect(cmdFindNxt_, &QPushButton::clicked, this, &FindPanel::FindNext);
    connect(cmdRepl_, &QPushButton::clicked, this, &FindPanel::Replace);
    connect(cmdRepAll_, &QPushButton::clicked, this, &FindPanel::ReplaceAll);
    connect(cmdCancelFnd_, &QPushButton::clicked, this, &FindPanel::AllDone);

    enableReplace(false);
    cmdFindNxt_->setEnabled(false);
    hide();
}

bool FindPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtRepl_ && event->type() == QEvent::FocusIn)
        enableReplace(true);
    return QFrame::eventFilter(watched, event);
}

void FindPanel::keyPressEvent(QKeyEvent* e)
{
    // Escape works as All done.
    if (e->key() == Qt::Key_Escape) {
        AllDone();
        return;
    }
    QFrame::keyPressEvent(e);
}

int FindPanel::options() const
{
    // For example, both boxes ticked give FindWholeWord | FindMatchCase.
    return (chkWhole_->isChecked() ? FindWholeWord : 0) |
           (chkCase_->isChecked() ? FindMatchCase : 0);
}

bool FindPanel::refusedWhileBusy()
{
    // An empty busy callback means the panel is never busy.
    if (!host_.busy || !host_.busy())
        return false;
    const QString text =
        QStringLiteral("Please wait until the spelling check has finished, then search again.");
    // The message is passed with " OK." appended as the first argument and without it as the
    // second.
    prompts_.tell(text + QStringLiteral(" OK."), text, QStringLiteral("Find"));
    return true;
}

void FindPanel::enableReplace(bool on)
{
    cmdRepl_->setEnabled(on);
    cmdRepAll_->setEnabled(on);
    lblReplace_->setEnabled(on);
}

void FindPanel::moveHome()
{
    move(kMargin, (host_.pageTop ? host_.pageTop() : 0) + kMargin);
}

void FindPanel::Find()
{
    if (refusedWhileBusy())
        return;
    const QString selected = rtb_.SelText();
    if (!selected.isEmpty()) {
        // A line box holds one line.
        txtFind_->setText(selected.section(u'\n', 0, 0));
        cmdFindNxt_->setEnabled(true);
    }
    adjustSize();
    show();
    raise();
    txtFind_->setFocus(Qt::OtherFocusReason);
    txtFind_->selectAll();
}

bool FindPanel::FindText(int start, bool quiet, bool noScroll)
{
    const QString what = txtFind_->text();
    // documentText swaps each paragraph separator for '\n' one for one, so an offset in it is also
    // a document position and can go straight to Select.
    const int p = findIn(documentText(*rtb_.document()), what, start, options());
    if (p < 0) {
        // Quiet searches close the panel on a miss. Others announce it and re-enable the panel.
        if (quiet) {
            AllDone();
        } else {
            prompts_.tell(QStringLiteral("Text not found. OK."), QStringLiteral("Text not found"),
                          QStringLiteral("No Result"));
            setEnabled(true);
        }
        return false;
    }
    // The match is selected with the find text's length.
    const int end = p + static_cast<int>(what.size());
    rtb_.Select(p, end - p);
    // Even a search that does not scroll first must leave the match in view.
    (void)noScroll;
    bringIntoView(p, end);
    // The panel is moved off the match only by non-quiet searches while it is showing.
    if (!quiet && isVisible())
        MoveFindPanel(matchRect(p, end));
    if (host_.caretMoved)
        host_.caretMoved();
    return true;
}

void FindPanel::FindFirst()
{
    if (refusedWhileBusy())
        return;
    // The search runs without a pause for events, so the panel stays enabled and keeps the
    // focus (disabling it would throw the focus out of it).
    FindText(0, false, true);
    cmdFindNxt_->setEnabled(true);
}

void FindPanel::FindNext()
{
    if (refusedWhileBusy())
        return;
    // One past the end of the selection: a match right after the last one is passed over.
    FindText(rtb_.SelStart() + rtb_.SelLength() + 1, false, false);
    setEnabled(true);
}

void FindPanel::Replace()
{
    if (refusedWhileBusy())
        return;
    const QString what = txtFind_->text();
    // A selection counts as found only if it equals the find text under the current case option.
    // Otherwise the search starts from the top when nothing is selected at position 0, else from
    // the selection's start.
    if (!isMatch(rtb_.SelText(), what, options())) {
        // Only found text is replaced: first find it.
        if (rtb_.SelStart() == 0 && rtb_.SelLength() == 0)
            FindFirst();
        else
            FindText(rtb_.SelStart(), false, false);
        return;
    }
    const int start = rtb_.SelStart();
    const QString with = txtRepl_->text();
    replaceOne(*rtb_.document(), start, rtb_.SelLength(), with);
    // The caret goes after the new text and the search continues from there. For example,
    // replacing "cat" at 10 with "dog" searches on from 13.
    rtb_.SetSelStart(start + static_cast<int>(with.size()));
    FindText(rtb_.SelStart(), false, false);
    setEnabled(true);
}

void FindPanel::ReplaceAll()
{
    if (refusedWhileBusy())
        return;
    // Counts the replacements, all made in one edit block.
    const int count = replaceAll(*rtb_.document(), txtFind_->text(), txtRepl_->text(), options());
    // The search after the last replacement finds nothing: the panel closes.
    AllDone();
    const QString text = QStringLiteral("All done. The text was replaced ") +
                         QString::number(count) + QStringLiteral(" times.");
    prompts_.tell(text + QStringLiteral(" OK."), text);
    if (host_.caretMoved)
        host_.caretMoved();
}

void FindPanel::AllDone()
{
    hide();
    enableReplace(false);
    cmdFindNxt_->setEnabled(false);
    // The focus returns to the text only when it is enabled.
    if (rtb_.isEnabled())
        rtb_.setFocus(Qt::OtherFocusReason);
}

QRect FindPanel::matchRect(int start, int end) const
{
    const QTextDocument* doc = rtb_.document();
    // The caret's rectangle at pos: one pixel wide, with the height of its laid-out line, or of
    // the whole block when no line is found.
    const auto caretRect = [doc](int pos) {
        const QTextBlock block = doc->findBlock(pos);
        const QRectF blockRect = doc->documentLayout()->blockBoundingRect(block);
        if (const QTextLayout* layout = block.layout(); layout && layout->lineCount() > 0) {
            // Offset of pos within its block, which is what the block's layout uses.
            const int in = pos - block.position();
            const QTextLine line = layout->lineForTextPosition(in);
            if (line.isValid())
                return QRectF(blockRect.x() + line.cursorToX(in), blockRect.y() + line.y(), 1,
                              line.height());
        }
        return QRectF(blockRect.topLeft(), QSizeF(1, blockRect.height()));
    };
    const QRectF inText = caretRect(start).united(caretRect(end));
    const QRectF inScene = rtb_.textItem()->mapRectToScene(inText);
    // Text item rectangle to scene, to view, then into the window's coordinates for MoveFindPanel.
    const QRect inView = rtb_.mapFromScene(inScene).boundingRect();
    return QRect(rtb_.viewport()->mapTo(window_, inView.topLeft()), inView.size());
}

void FindPanel::bringIntoView(int start, int end)
{
    const QTextDocument* doc = rtb_.document();
    // The rectangle spans the paragraphs that hold the match's start and end.
    QRectF rect = doc->documentLayout()->blockBoundingRect(doc->findBlock(start));
    rect = rect.united(doc->documentLayout()->blockBoundingRect(doc->findBlock(end)));
    // A long document may not have told the view how far its layout has got: the scene must
    // reach the match before the view can scroll to it.
    const QRectF inScene = rtb_.textItem()->mapRectToScene(rect);
    if (!rtb_.sceneRect().contains(inScene))
        rtb_.setSceneRect(rtb_.sceneRect().united(inScene));
    // The line itself, with room round it, rather than the whole paragraph where it is long.
    const QRect shown = matchRect(start, end);
    // When the paragraphs are taller than the viewport, only the match's line is scrolled to. Its
    // window rectangle is mapped back through the viewport to the scene. ensureVisible keeps 40
    // pixels of room above and below.
    if (rect.height() > rtb_.viewport()->height()) {
        const QPoint inView = rtb_.viewport()->mapFrom(window_, shown.topLeft());
        rtb_.ensureVisible(QRectF(rtb_.mapToScene(inView), QSizeF(shown.size())), 0, 40);
        return;
    }
    rtb_.ensureVisible(rtb_.textItem()->mapRectToScene(rect), 0, 40);
}

void FindPanel::MoveFindPanel(const QRect& match)
{
    const int scrollBar = host_.scrollBarWidth ? host_.scrollBarWidth() : 0;
    const int left = kMargin;
    // The right-hand place leaves room for the page's scroll bar as well as the margin.
    const int right = window_->width() - (width() + kMargin + scrollBar);
    const int top = (host_.pageTop ? host_.pageTop() : 0) + kMargin;
    const int bottom = window_->height() - (height() + kMargin);
    const auto covers = [this, &match](int x, int y) {
        return QRect(QPoint(x, y), size()).intersects(match);
    };
    // A panel that does not cover the match stays where it is.
    if (!covers(x(), y()))
        return;
    // Across the row first, then the other row in the same column, then the last corner.
    const int otherX = x() == left ? right : left;
    const int otherY = y() == top ? bottom : top;
    const std::array<QPoint, 3> places{QPoint(otherX, y()), QPoint(x(), otherY),
                                       QPoint(otherX, otherY)};
    for (const QPoint& place : places) {
        if (!covers(place.x(), place.y())) {
            move(place);
            return;
        }
    }
}

} // namespace qm::editor
