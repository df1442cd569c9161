/*
 * Changes the case of text one character at a time: plan decides Upper, Lower or Keep for each
 * character, plus at most one added full stop for Sentence case, and changeCase or
 * changeCaseInPlace apply that plan. In place, the range is read as plain text whose index i is
 * document position start + i, cut into runs of one character format, and each changed run is
 * replaced with its own format inside one edit block. CasePanel offers the four modes and the
 * sentence option; Choose adjusts the range, runs the change, then asks the host to recheck and
 * returns the caret to the editor.
 */
#include "editor/change_case.h"

#include "platform/rich_text/rich_text_control.h"
#include "platform/spoken_prompts.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

#include <vector>

using qm::platform::RichTextControl;

namespace qm::editor {
namespace {

enum class To : char { Keep, Upper, Lower };

// Words of Title Case that stay small after the first word, each with the space that must
// follow it; "In" also needs one before it.
const char* const kMinorWords[] = {"A ",   "At ", "And ", "Be ", "But ", "By ", "For ", "From ",
                                   " In ", "Is ", "Of ",  "On ", "The ", "To ", "Was ", "With "};

bool separates(QChar c)
{
    // A letter after any of these starts a word in Title case, and Sentence case skips them at the
    // end of the text.
    return c.isSpace() || c == QChar(0) || c == QChar(QChar::ParagraphSeparator);
}

bool endsSentence(QChar c)
{
    // A closing ':' means no full stop is added; only '.' starts a new sentence in plan's search.
    return c == u'.' || c == u'!' || c == u'?' || c == u':';
}

QChar oneUpper(QChar c)
{
    return c.toUpper();
}
QChar oneLower(QChar c)
{
    return c.toLower();
}

// What each character becomes, and where Sentence case puts a full stop (-1: nowhere). The
// decisions are made on one character each, so every character keeps its place and format.
struct Plan {
    std::vector<To> to;
    qsizetype dotAfter = -1;
};

Plan plan(const QString& s, CaseMode mode)
{
    Plan p;
    const qsizetype n = s.size();
    switch (mode) {
        case CaseMode::Upper: p.to.assign(n, To::Upper); break;
        case CaseMode::Lower: p.to.assign(n, To::Lower); break;
        // Example: "the end of the road" first becomes "The End Of The Road" in shown; then "Of "
        // at 8 and "The " at 11 are lowered, giving "The End of the Road".
        case CaseMode::Title: {
            p.to.assign(n, To::Keep);
            QString shown = s;
            for (qsizetype i = 0; i < n; ++i) {
                if (!s[i].isLetter())
                    continue;
                p.to[i] = (i == 0 || separates(s[i - 1])) ? To::Upper : To::Lower;
                // After this pass a capital letter in shown stands only at a word start, so the
                // case-sensitive search below finds minor words only there.
                shown[i] = p.to[i] == To::Upper ? oneUpper(s[i]) : oneLower(s[i]);
            }
            for (const char* entry : kMinorWords) {
                const QString word = QString::fromLatin1(entry);
                // A minor word at the very end, or before punctuation, has no following space and
                // keeps its capital.
                for (qsizetype at = shown.indexOf(word, 0, Qt::CaseSensitive); at >= 0;
                     at = shown.indexOf(word, at + 1, Qt::CaseSensitive)) {
                    if (at == 0)
                        continue; // the first word keeps its capital
                    for (qsizetype i = at; i < at + word.size(); ++i) {
                        if (s[i].isLetter()) {
                            p.to[i] = To::Lower;
                            shown[i] = oneLower(s[i]);
                        }
                    }
                }
            }
            break;
        }
        case CaseMode::Sentence: {
            p.to.assign(n, To::Lower);
            QString low = s;
            for (qsizetype i = 0; i < n; ++i)
                low[i] = oneLower(s[i]);
            // The last character that is not a space or a line break ends a sentence.
            qsizetype last = n - 1;
            while (last >= 0 && separates(low[last]))
                --last;
            if (last < 0)
                break;
            // Example: "hello. world" has no closing mark, so a dot goes after the "d" at 11; low
            // becomes "hello. world." with len 13, and original maps low indices past 11 back by
            // one.
            qsizetype len = n;
            if (!endsSentence(low[last])) {
                p.dotAfter = last;
                low.insert(last + 1, u'.');
                ++len;
            }
            const auto original = [&p](qsizetype i) { // index in s of index i in low
                return p.dotAfter >= 0 && i > p.dotAfter ? i - 1 : i;
            };
            const auto capitalise = [&](qsizetype i) {
                if (p.dotAfter >= 0 && i == p.dotAfter + 1)
                    return;
                p.to[original(i)] = To::Upper;
            };
            const auto nextLetter = [&low, len](qsizetype from) {
                for (qsizetype i = from; i < len; ++i) {
                    if (low[i].isLetter())
                        return i;
                }
                return qsizetype(-1);
            };
            qsizetype capital = nextLetter(0);
            // Text with no letter still gets its dot: "123" becomes "123.".
            if (capital < 0)
                break;
            capitalise(capital);
            for (;;) {
                // Starting at capital + 2 passes over a dot right after the capital: in "j. smith
                // went" the dot at 1 is skipped and "smith" stays small. In "hello. world." the
                // dot at 5 is below len - 2 = 11, so the "w" at 7 becomes capital.
                const qsizetype dot = low.indexOf(u'.', capital + 2);
                // Only a full stop before the text's last two characters starts a sentence.
                if (dot < 0 || dot >= len - 2)
                    break;
                capital = nextLetter(dot + 1);
                if (capital < 0)
                    break;
                capitalise(capital);
            }
            for (qsizetype i = 1; i + 1 < len; ++i) {
                if (low[i] == u'i' && low[i - 1] == u' ' &&
                    (low[i + 1] == u' ' || low[i + 1] == u'\'' || low[i + 1] == QChar(0x2019)))
                    capitalise(i);
            }
            break;
        }
    }
    return p;
}

QString applied(QChar c, To to)
{
    switch (to) {
        // A whole-string case change may return more than one character.
        case To::Upper: return QString(c).toUpper();
        case To::Lower: return QString(c).toLower();
        case To::Keep: break;
    }
    return QString(c);
}

// The document's text of [start, end), one '\n' per paragraph break.
QString textOf(const QTextDocument& doc, int start, int end)
{
    QTextCursor c(const_cast<QTextDocument*>(&doc));
    c.setPosition(start);
    c.setPosition(end, QTextCursor::KeepAnchor);
    QString t = c.selectedText();
    // Each paragraph break arrives as U+2029, one character for one, so index i stays document
    // position start + i.
    t.replace(QChar(QChar::ParagraphSeparator), u'\n');
    return t;
}

} // namespace

QString changeCase(const QString& text, CaseMode mode)
{
    const Plan p = plan(text, mode);
    QString out;
    out.reserve(text.size() + 1);
    for (qsizetype i = 0; i < text.size(); ++i) {
        out += applied(text[i], p.to[i]);
        if (i == p.dotAfter)
            out += u'.';
    }
    return out;
}

int changeCaseInPlace(QTextDocument& doc, int start, int length, CaseMode mode)
{
    const int end = start + length;
    const QString text = textOf(doc, start, end);
    const Plan p = plan(text, mode);
    // The pieces of one format, so each is rewritten with its own format.
    struct Piece {
        int from, to;
        QTextCharFormat format;
    };
    std::vector<Piece> pieces;
    for (QTextBlock b = doc.findBlock(start); b.isValid() && b.position() < end; b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            const int from = std::max(f.position(), start);
            const int to = std::min(f.position() + f.length(), end);
            // Picture characters are never rewritten; their entries in the plan go unused.
            if (from < to && !f.charFormat().isImageFormat())
                pieces.push_back({from, to, f.charFormat()});
        }
    }
    QTextCursor c(&doc);
    c.beginEditBlock();
    int grown = 0;
    // From the last piece to the first, so earlier positions stay true.
    for (auto it = pieces.rbegin(); it != pieces.rend(); ++it) {
        QString old = text.mid(it->from - start, it->to - it->from);
        QString now;
        for (int i = it->from; i < it->to; ++i) {
            // The added dot goes into the run holding the last word and takes that run's format.
            now += applied(text[i - start], p.to[static_cast<std::size_t>(i - start)]);
            if (i - start == p.dotAfter)
                now += u'.';
        }
        if (now == old)
            continue;
        c.setPosition(it->from);
        c.setPosition(it->to, QTextCursor::KeepAnchor);
        c.insertText(now, it->format);
        // Example: one "ß" rewritten as "SS" and an added dot make grown 2, so the function
        // returns length + 2.
        grown += static_cast<int>(now.size() - old.size());
    }
    c.endEditBlock();
    return length + grown;
}

CasePanel::CasePanel(RichTextControl& rtb, platform::SpokenPrompts& prompts, CasePanelHost host,
                     QWidget* window)
    : QFrame(window), rtb_(rtb), prompts_(prompts), host_(std::move(host)), window_(window)
{
    setObjectName(QStringLiteral("picCase"));
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);
    auto* column = new QVBoxLayout(this);
    auto* heading = new QLabel(QStringLiteral("Selected text will be -"), this);
    heading->setObjectName(QStringLiteral("labCase"));
    column->addWidget(heading);
    const QString captions[4] = {QStringLiteral("UPPER CASE"), QStringLiteral("lower case"),
                                 QStringLiteral("Title Case"), QStringLiteral("Sentence case.")};
    // The index is cast to CaseMode, so the captions must stay in the order of its values 0 to 3,
    // as option() also assumes.
    for (int i = 0; i < 4; ++i) {
        auto* b = new QPushButton(captions[i], this);
        b->setObjectName(QStringLiteral("Opt%1").arg(i));
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [this, i] { Choose(static_cast<CaseMode>(i)); });
        opt_[i] = b;
        column->addWidget(b);
    }
    // The letters change where they stand: their formats and the pictures stay.
    label7_ = new QPushButton(QStringLiteral("Click HERE to cancel"), this);
    label7_->setObjectName(QStringLiteral("Label7"));
    label7_->setFlat(true);
    label7_->setAutoDefault(false);
    label7_->setStyleSheet(QStringLiteral("color: red;"));
    connect(label7_, &QPushButton::clicked, this, &CasePanel::close);
    column->addWidget(label7_);
    sentenceChk_ =
        new QCheckBox(QStringLiteral("Begin each new sentence with a capital letter."), this);
    sentenceChk_->setObjectName(QStringLiteral("SentenceChk"));
    // setChecked does not emit clicked, so the host hears only of a click on the box.
    connect(sentenceChk_, &QCheckBox::clicked, this, [this](bool on) {
        if (host_.sentenceChanged)
            host_.sentenceChanged(on);
        close();
    });
    column->addWidget(sentenceChk_);
    hide();
}

void CasePanel::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QFrame::keyPressEvent(e);
}

void CasePanel::Open(bool sentence)
{
    // Open only shows the stored setting, so the box's signals are held while it is set.
    const QSignalBlocker quiet(sentenceChk_);
    sentenceChk_->setChecked(sentence);
    // adjustSize comes first so the centring uses the panel's final size, in the coordinates of
    // its parent window.
    adjustSize();
    move((window_->width() - width()) / 2, (window_->height() - height()) / 2);
    show();
    raise();
    opt_[0]->setFocus(Qt::OtherFocusReason);
}

void CasePanel::close()
{
    hide();
    if (rtb_.isEnabled())
        rtb_.setFocus(Qt::OtherFocusReason);
}

void CasePanel::Choose(CaseMode mode)
{
    int start = rtb_.SelStart();
    int length = rtb_.SelLength();
    if (length == 0) {
        const QString text = QStringLiteral("Please select some text.");
        prompts_.tell(text + QStringLiteral(" OK."), text);
        return;
    }
    QTextDocument& doc = *rtb_.document();
    if (mode == CaseMode::Lower) {
        // A selection that ends inside a word takes in the next character too.
        const int last = start + length - 1;
        if (doc.characterAt(last).isLetter() && start + length < doc.characterCount() - 1)
            ++length;
    }
    if (mode == CaseMode::Sentence) {
        // A paragraph break at the end stays out of the sentence.
        while (length > 0 &&
               doc.characterAt(start + length - 1) == QChar(QChar::ParagraphSeparator))
            --length;
    }
    const int changed = length > 0 ? changeCaseInPlace(doc, start, length, mode) : 0;
    hide();
    if (mode == CaseMode::Lower && host_.recheck)
        host_.recheck(start, start + changed);
    // Sentence case puts the caret at the start of the range; other modes put it after the changed
    // text.
    rtb_.SetSelStart(mode == CaseMode::Sentence ? start : start + changed);
    if (rtb_.isEnabled())
        rtb_.setFocus(Qt::OtherFocusReason);
}

} // namespace qm::editor
