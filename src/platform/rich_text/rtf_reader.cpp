/*
 * Reads an RTF byte stream into a QTextDocument at a cursor. RtfReader::read checks the header and
 * the cursor, removes any selection and hands the bytes to a Parser, which pulls tokens from
 * RtfTokenizer and routes each one by the destination of the innermost group on a stack of
 * inherited Group states. Text bytes gather in pendingBytes_ until the code page changes or a
 * control word, symbol or brace arrives. They are then decoded into run_, which holds text of one
 * character state and is inserted with a cached char format. A paragraph mark formats the block it
 * ends but leaves inserting the next block until more content arrives, and the font, colour,
 * picture and numbering objects feed their results back when their groups close. The whole read
 * happens inside one edit block on the cursor.
 */
#include "platform/rich_text/rtf_reader.h"

#include "platform/rich_text/rich_text_format.h"
#include "platform/rich_text/rtf_codepages.h"
#include "platform/rich_text/rtf_destinations.h"
#include "platform/rich_text/rtf_tokenizer.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QUrl>

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

namespace qm::platform {

namespace {

using rich_text::twipsToUnits;
using Dest = RtfDest;
using CharState = RtfCharState;
using ParaState = RtfParaState;

// What a group takes from its parent when it opens and drops when it closes; groupOpen copies the
// parent whole except star.
struct Group {
    CharState ch;
    ParaState para;
    Dest dest = Dest::Text;
    int uc = 1;
    bool star = false; // \* seen: an unknown destination that follows is skipped
};

// Used once per read: its state runs from the first token to the end of run().
class Parser {
public:
    Parser(QTextCursor& cursor, const RtfReadOptions& options)
        : c_(cursor), doc_(cursor.document()), opt_(options)
    {
        // stack_[0] stands for outside the document group; handleToken ignores everything but
        // braces there, so the document group is stack_[1].
        stack_.push_back(Group{}); // outside every group
        // Kept so that, when a fragment is read, the block the cursor ends in can get back the
        // format it had before the RTF formats reached it.
        origBlockFormat_ = c_.blockFormat();
        origBlockCharFormat_ = c_.blockCharFormat();
    }

    RtfReadResult run(QByteArrayView rtf);

private:
    Group& top() { return stack_.back(); }

    void handleToken(const RtfToken& t);
    void groupOpen();
    void groupClose();
    void controlWord(const RtfToken& t);
    bool passOver(Group& g, std::string_view w, std::optional<Dest> opens);
    void openDestination(Group& g, Dest d);
    void documentWord(Group& g, std::string_view w, const RtfToken& t);
    void fontTableWord(Group& g, std::string_view w, const RtfToken& t);
    void controlSymbol(char s);
    void textBytes(QByteArrayView bytes);
    void oneByte(unsigned char b);
    void unicodeChar(int param);

    int currentCodePage();
    void flushBytes();
    void appendText(const QString& s);
    void flushRun();
    void paragraphMark();
    void insertPendingBlock();
    void applyParagraph(const ParaState& p, const CharState& ch);
    QTextCharFormat charFormat(const CharState& s) const;
    void finishPicture();

    QTextCursor& c_;
    QTextDocument* doc_;
    RtfReadOptions opt_;
    RtfCodePages codePages_;
    std::vector<Group> stack_;
    // Depth of groups being passed over after a group was refused for nesting too deeply; 0 while
    // reading normally.
    int overflow_ = 0;
    bool done_ = false;
    bool damaged_ = false;
    QString warning_;

    int ansiCodePage_ = 1252;
    int defaultFont_ = 0;
    RtfFontTable fonts_;
    RtfColorTable colors_;
    RtfPicture pict_;
    RtfNumbering numbering_;
    Group final_;           // the document group's state at its end
    bool numbered_ = false; // this paragraph's list text was a number, kept as text

    // Bytes all in pendingCodePage_ and not yet decoded; they are decoded in one call, so a
    // character spread over several bytes is not split.
    QByteArray pendingBytes_;
    int pendingCodePage_ = 1252;
    int ucSkip_ = 0;
    QString run_;
    CharState runState_;
    std::vector<std::pair<CharState, QTextCharFormat>> formatCache_;
    // A paragraph mark was seen but its following block is not yet inserted, so a trailing mark
    // makes no empty block.
    bool pendingPar_ = false;
    bool insertedBlock_ = false;
    QTextBlockFormat origBlockFormat_;
    QTextCharFormat origBlockCharFormat_;
};

// Tokens run until the document group closes, a stray brace appears, the tokens end or cancel is
// seen.
RtfReadResult Parser::run(QByteArrayView rtf)
{
    RtfTokenizer tok(rtf);
    c_.beginEditBlock();
    // Progress and cancel are looked at every few thousand tokens: often enough for a box to
    // answer at once, rarely enough to cost nothing.
    constexpr int kTokensPerCheck = 4096;
    int untilCheck = kTokensPerCheck;
    bool cancelled = false;
    while (!done_) {
        const RtfToken t = tok.next();
        if (t.kind == RtfToken::Kind::End)
            break;
        handleToken(t);
        if (--untilCheck == 0) {
            untilCheck = kTokensPerCheck;
            if (opt_.bytesRead)
                opt_.bytesRead->store(tok.position(), std::memory_order_relaxed);
            if (opt_.cancel && opt_.cancel->load(std::memory_order_relaxed)) {
                cancelled = true;
                break;
            }
        }
    }
    if (opt_.bytesRead)
        opt_.bytesRead->store(tok.position(), std::memory_order_relaxed);
    // On cancel, text already inserted stays in the document; no run or pending bytes are flushed
    // and the result reports ok with cancelled set.
    if (cancelled) {
        c_.endEditBlock();
        RtfReadResult r;
        r.ok = true;
        r.cancelled = true;
        return r;
    }
    // The tokens ended inside the document group: the inner groups are closed one by one, and the
    // last close (of the document group) sets done_ and records final_.
    if (!done_) {
        damaged_ = true;
        if (warning_.isEmpty())
            warning_ =
                QStringLiteral("The rich text ends early; the part that could be read is shown.");
        // Close what was open so pictures and tables end cleanly.
        while (stack_.size() > 2)
            groupClose();
        if (stack_.size() == 2)
            groupClose();
    }
    flushBytes();
    flushRun();
    const Group& g = final_;
    // Whole document: a final mark already formatted the last block, otherwise the document
    // group's last paragraph state is applied. Fragment: a final mark inserts its block and that
    // block gets the original formats back; without one the last paragraph's format is applied
    // only on request, or else any block that insertBlock created gets the original formats back.
    if (opt_.wholeDocument) {
        if (!pendingPar_)
            applyParagraph(g.para, g.ch);
    } else if (pendingPar_) {
        insertPendingBlock();
        c_.setBlockFormat(origBlockFormat_);
        c_.setBlockCharFormat(origBlockCharFormat_);
    } else if (opt_.applyLastParagraph) {
        applyParagraph(g.para, g.ch);
    } else if (insertedBlock_) {
        c_.setBlockFormat(origBlockFormat_);
        c_.setBlockCharFormat(origBlockCharFormat_);
    }
    c_.endEditBlock();
    RtfReadResult r;
    r.ok = true;
    if (damaged_)
        r.warning = warning_;
    return r;
}

void Parser::handleToken(const RtfToken& t)
{
    using K = RtfToken::Kind;
    // overflow_ starts at 1 for the refused brace, so it returns to 0 exactly when that group's
    // closing brace has been taken.
    if (overflow_ > 0) {
        if (t.kind == K::GroupOpen)
            ++overflow_;
        else if (t.kind == K::GroupClose)
            --overflow_;
        return;
    }
    switch (t.kind) {
        case K::GroupOpen: groupOpen(); return;
        case K::GroupClose: groupClose(); return;
        default: break;
    }
    if (stack_.size() <= 1)
        return; // outside the document group
    const Dest d = top().dest;
    if (d == Dest::Skip)
        return;
    switch (t.kind) {
        case K::ControlWord:
            // Bytes so far must reach the run before the word can change the character state that
            // appendText reads.
            flushBytes();
            controlWord(t);
            break;
        case K::ControlSymbol:
            flushBytes();
            controlSymbol(t.symbol);
            break;
        case K::Text: textBytes(t.word); break;
        case K::HexByte:
            // A bad hex byte still uses up one fallback count, as a good one would.
            if (t.badHex) {
                damaged_ = true;
                if (warning_.isEmpty())
                    warning_ =
                        QStringLiteral("The rich text holds a bad hex digit; it was left out.");
                if (ucSkip_ > 0)
                    --ucSkip_;
                break;
            }
            if (d == Dest::Pict) {
                pict_.escapedByte(t.byte);
                break;
            }
            // Sent through text so the byte is decoded and checked for ';' like any other name
            // byte.
            if (d == Dest::FontTable) {
                const char b = static_cast<char>(t.byte);
                textBytes(QByteArrayView(&b, 1));
                break;
            }
            oneByte(t.byte);
            break;
        case K::Binary:
            flushBytes();
            // Binary data kept as picture data uses up no fallback count; elsewhere, or when
            // refused, the whole block counts as one.
            if ((d != Dest::Pict || !pict_.binary(t.word)) && ucSkip_ > 0)
                --ucSkip_;
            break;
        default: break;
    }
}

// A group refused for depth is not pushed; its contents are counted past in handleToken.
void Parser::groupOpen()
{
    // max(1, ...) keeps the document group readable for a zero or negative limit. With a limit of
    // 2, the document group and one group inside it are read and a third level is refused.
    if (stack_.size() > static_cast<size_t>(std::max(1, opt_.maxGroupDepth))) {
        overflow_ = 1;
        damaged_ = true;
        warning_ = QStringLiteral(
            "The rich text nests groups too deeply; the deepest parts were left out.");
        return;
    }
    flushBytes();
    ucSkip_ = 0;
    Group g = top();
    g.star = false;
    stack_.push_back(g);
}

void Parser::groupClose()
{
    flushBytes();
    ucSkip_ = 0;
    // A closing brace with no group open ends reading like the document group's own close.
    if (stack_.size() <= 1) {
        done_ = true; // a stray closing brace
        return;
    }
    const Group closed = top();
    stack_.pop_back();
    if (stack_.size() == 1) {
        done_ = true; // the document group ended; anything after it is not ours
        final_ = closed;
        return;
    }
    Group& parent = top();
    // Groups inside a picture inherit Pict, so only the close of the outermost picture group
    // finishes it.
    if (closed.dest == Dest::Pict && parent.dest != Dest::Pict)
        finishPicture();
    else if (closed.dest == Dest::Pn && parent.dest != Dest::Pn) {
        // Copied into the parent so the bullet outlives the \pn group and reaches the paragraph
        // mark that follows.
        parent.para.bullet = numbering_.pnBullet();
        parent.para.bulletGap = numbering_.pnIndent();
    } else if (closed.dest == Dest::FontTable) {
        if (fonts_.commit(ansiCodePage_))
            formatCache_.clear();
    } else if (closed.dest == Dest::ListText && parent.dest == Dest::Text) {
        // A bullet is drawn by the list itself; a number we do not draw stays as text.
        const QString t = numbering_.takeListText();
        // Example: list text "1." is not bullet text, so it is written into the paragraph and the
        // paragraph loses its bullet; a bullet character is dropped and left for the list to draw.
        if (!RtfNumbering::isBulletText(t)) {
            numbered_ = true;
            parent.para.bullet = false;
            appendText(t);
        }
    }
}

void Parser::controlWord(const RtfToken& t)
{
    Group& g = top();
    // A view over the token's bytes, valid only while the token lives.
    const std::string_view w(t.word.data(), static_cast<size_t>(t.word.size()));
    const std::optional<Dest> opens = rtfDestinationOf(w);
    if (passOver(g, w, opens))
        return;
    // A control word ends the fallback of \u: only text and escaped bytes are skipped, so
    // structure is never lost to a miscounted fallback.
    ucSkip_ = 0;
    if (opens) {
        openDestination(g, *opens);
        return;
    }
    // Words in skipped groups never get here, since handleToken drops them first.
    switch (g.dest) {
        case Dest::Text:
        case Dest::ListText: documentWord(g, w, t); return;
        case Dest::FontTable: fontTableWord(g, w, t); return;
        case Dest::ColorTable: colors_.controlWord(w, t.param); return;
        case Dest::Pict: pict_.controlWord(w, t.param); return;
        case Dest::Pn: numbering_.pnWord(w, t.param); return;
        case Dest::Skip: return;
    }
}

// \* groups and destinations we do not read: the group is skipped with all it holds. True when
// the word was taken here.
bool Parser::passOver(Group& g, std::string_view w, std::optional<Dest> opens)
{
    // The star applies only to the first word after it. A starred \pn is not skipped: it falls
    // through and opens its destination as usual.
    if (g.star) {
        g.star = false;
        if (w == "shppict")
            return true; // preferred picture: read as normal content
        if (w != "pn") {
            g.dest = Dest::Skip;
            return true;
        }
    }
    if (opens == Dest::Skip) {
        g.dest = Dest::Skip;
        return true;
    }
    return false;
}

// The group-opening words we read. A picture inside a picture and list text outside the
// document text are passed over.
void Parser::openDestination(Group& g, Dest d)
{
    // Each case prepares the object that will collect the destination's contents before the group
    // is marked with it.
    switch (d) {
        case Dest::FontTable: break;
        case Dest::ColorTable:
            // Colour formats refer to table indexes, so cached formats built from the old table
            // are stale.
            colors_.clear();
            formatCache_.clear();
            break;
        case Dest::Pict:
            if (g.dest == Dest::Pict) {
                d = Dest::Skip;
                break;
            }
            pict_ = RtfPicture{};
            break;
        case Dest::ListText:
            // List text outside the document text is skipped, though the collected text is still
            // cleared.
            if (g.dest != Dest::Text)
                d = Dest::Skip;
            numbering_.beginListText();
            break;
        case Dest::Pn: numbering_.beginPn(); break;
        case Dest::Text:
        case Dest::Skip: break;
    }
    g.dest = d;
}

// Document settings and text here; character and paragraph formatting change the group's state.
void Parser::documentWord(Group& g, std::string_view w, const RtfToken& t)
{
    // A word is tried as character formatting first, then as paragraph formatting, and only then
    // as a setting or text.
    const RtfDocumentWord* word = rtfDocumentWord(w);
    if (!word || rtfSetCharacter(g.ch, *word, t) ||
        rtfSetParagraph(g.para, *word, t.param, numbered_))
        return;
    const int p = t.param;
    switch (word->act) {
        case RtfAct::CodePage: ansiCodePage_ = word->arg; return;
        case RtfAct::AnsiCodePage:
            if (p > 0 && p < 70000)
                ansiCodePage_ = p;
            return;
        case RtfAct::DefaultFont:
            defaultFont_ = p;
            formatCache_.clear();
            return;
        case RtfAct::UnicodeSkip: g.uc = std::clamp(p, 0, 10); return;
        case RtfAct::Unicode: unicodeChar(t.hasParam ? p : 0x3F); return;
        case RtfAct::ParagraphMark: paragraphMark(); return;
        case RtfAct::Char: appendText(QString(QChar(static_cast<char16_t>(word->arg)))); return;
        default: return;
    }
}

void Parser::fontTableWord(Group& g, std::string_view w, const RtfToken& t)
{
    if (w == "u" && t.hasParam) {
        fonts_.unicodeChar(t.param);
        ucSkip_ = g.uc;
    } else if (fonts_.controlWord(w, t.param, ansiCodePage_)) {
        formatCache_.clear();
    }
}

void Parser::controlSymbol(char s)
{
    Group& g = top();
    if (s == '*') {
        g.star = true;
        return;
    }
    if ((g.dest == Dest::Text || g.dest == Dest::ListText) && ucSkip_ > 0 && s != '\\' &&
        s != '{' && s != '}')
        ucSkip_ = 0;
    switch (s) {
        case '\\':
        case '{':
        case '}':
            // In destinations other than the font table and the text, escaped characters are
            // dropped.
            if (g.dest == Dest::FontTable)
                fonts_.escapedChar(s);
            else if (g.dest == Dest::Text || g.dest == Dest::ListText)
                oneByte(static_cast<unsigned char>(s));
            return;
        default: break;
    }
    if (g.dest != Dest::Text && g.dest != Dest::ListText)
        return;
    switch (s) {
        // \~ is a no-break space, \- an optional hyphen, \_ a non-breaking hyphen.
        case '~': appendText(QString(QChar(0x00A0))); break;
        case '-': appendText(QString(QChar(0x00AD))); break;
        case '_': appendText(QString(QChar(0x2011))); break;
        case '\t': appendText(QStringLiteral("\t")); break;
        default: break;
    }
}

void Parser::textBytes(QByteArrayView bytes)
{
    switch (top().dest) {
        case Dest::Text:
        case Dest::ListText:
            for (char b : bytes)
                oneByte(static_cast<unsigned char>(b));
            return;
        case Dest::FontTable: {
            qsizetype start = 0;
            while (ucSkip_ > 0 && start < bytes.size()) {
                --ucSkip_;
                ++start;
            }
            if (fonts_.text(bytes.sliced(start), ansiCodePage_, codePages_))
                formatCache_.clear();
            return;
        }
        case Dest::ColorTable:
            if (colors_.text(bytes))
                formatCache_.clear();
            return;
        case Dest::Pict: pict_.hexText(bytes); return;
        default: return;
    }
}

void Parser::oneByte(unsigned char b)
{
    // Fallback is counted before the hidden check, so hidden fallback bytes are still used up.
    if (ucSkip_ > 0) {
        --ucSkip_;
        return;
    }
    if (top().ch.hidden)
        return;
    const int cp = currentCodePage();
    // A change of code page ends the batch so each batch is decoded with one code page.
    if (!pendingBytes_.isEmpty() && cp != pendingCodePage_)
        flushBytes();
    pendingCodePage_ = cp;
    pendingBytes_.append(static_cast<char>(b));
}

void Parser::unicodeChar(int param)
{
    Group& g = top();
    ucSkip_ = 0;
    if (!g.ch.hidden) {
        int code = param < 0 ? param + 65536 : param;
        if (code < 0 || code > 0xFFFF)
            code = 0xFFFD;
        appendText(QString(QChar(static_cast<char16_t>(code))));
    }
    // Set even for hidden text, so its fallback bytes are still dropped.
    ucSkip_ = g.uc;
}

int Parser::currentCodePage()
{
    // Font -1 means the default font; a font with no positive code page of its own falls back to
    // the document's.
    const RtfFontTable::Font* f = fonts_.find(top().ch.font < 0 ? defaultFont_ : top().ch.font);
    if (f && f->codePage > 0)
        return f->codePage;
    return ansiCodePage_;
}

void Parser::flushBytes()
{
    if (pendingBytes_.isEmpty())
        return;
    const QString s = codePages_.decode(pendingCodePage_, pendingBytes_);
    pendingBytes_.clear();
    appendText(s);
}

void Parser::appendText(const QString& s)
{
    // List text is collected even when empty or hidden-free; it reaches the document only through
    // groupClose.
    if (top().dest == Dest::ListText) {
        numbering_.appendListText(s);
        return;
    }
    if (s.isEmpty() || top().dest != Dest::Text)
        return;
    // Real text is what finally inserts the block left by a paragraph mark.
    if (pendingPar_)
        insertPendingBlock();
    // A change in character state starts a new run with its own format.
    if (!run_.isEmpty() && !(runState_ == top().ch))
        flushRun();
    runState_ = top().ch;
    run_ += s;
}

void Parser::flushRun()
{
    if (run_.isEmpty())
        return;
    // Keep the document's structure ours: no paragraph or object characters from the text,
    // no lone surrogates, no control characters other than tab and line break.
    QString clean;
    clean.reserve(run_.size());
    for (qsizetype i = 0; i < run_.size(); ++i) {
        const QChar ch = run_[i];
        const char16_t u = ch.unicode();
        if (ch.isHighSurrogate()) {
            if (i + 1 < run_.size() && run_[i + 1].isLowSurrogate()) {
                clean += ch;
                clean += run_[++i];
            } else {
                clean += QChar(0xFFFD);
            }
            continue;
        }
        if (ch.isLowSurrogate()) {
            clean += QChar(0xFFFD);
            continue;
        }
        // Tab and U+2028 (line separator) are the only control-like characters kept.
        if (u == u'\t' || u == 0x2028) {
            clean += ch;
            continue;
        }
        // Other C0 controls and DEL, U+2029, U+FFFC, the noncharacters U+FDD0 and U+FDD1, and
        // U+FEFF are dropped.
        if (u < 0x20 || u == 0x7F || u == 0x2029 || u == 0xFFFC || u == 0xFDD0 || u == 0xFDD1 ||
            u == 0xFEFF)
            continue;
        clean += ch;
    }
    run_.clear();
    if (clean.isEmpty())
        return;
    // Runs repeat a handful of formats; building each anew costs more than finding it.
    auto it = std::find_if(formatCache_.begin(), formatCache_.end(),
                           [&](const auto& e) { return e.first == runState_; });
    if (it == formatCache_.end()) {
        // At most 32 formats are kept; the oldest goes first.
        if (formatCache_.size() >= 32)
            formatCache_.erase(formatCache_.begin());
        formatCache_.emplace_back(runState_, charFormat(runState_));
        it = formatCache_.end() - 1;
    }
    c_.insertText(clean, it->second);
}

// The block being ended takes the paragraph and character state in force at the mark. Two marks in
// a row: the second inserts the block the first left pending.
void Parser::paragraphMark()
{
    if (top().dest != Dest::Text)
        return;
    if (pendingPar_)
        insertPendingBlock();
    flushRun();
    applyParagraph(top().para, top().ch);
    pendingPar_ = true;
    numbered_ = false;
}

void Parser::insertPendingBlock()
{
    // Cleared before flushRun and insertBlock so nothing that runs later inserts the block again.
    pendingPar_ = false;
    flushRun();
    c_.insertBlock();
    insertedBlock_ = true;
}

void Parser::applyParagraph(const ParaState& p, const CharState& ch)
{
    QTextBlockFormat bf;
    switch (p.align) {
        case 1: bf.setAlignment(Qt::AlignHCenter); break;
        case 2: bf.setAlignment(Qt::AlignRight); break;
        case 3: bf.setAlignment(Qt::AlignJustify); break;
        default: bf.setAlignment(Qt::AlignLeft); break;
    }
    rich_text::ParagraphIndents ind;
    // Example: \li720\fi-360 gives indent 360 and hanging 360.
    ind.indent = p.li + p.fi;
    ind.hanging = -p.fi;
    ind.right = p.ri;
    rich_text::setIndents(bf, ind, p.bullet, p.bulletGap);
    if (p.sb)
        bf.setTopMargin(twipsToUnits(p.sb));
    if (p.sa)
        bf.setBottomMargin(twipsToUnits(p.sa));
    rich_text::setLineSpacing(bf, {p.sl, p.slMult});
    if (p.bullet) {
        // A bulleted paragraph after a bulleted block joins that block's list; otherwise a new
        // disc list starts with it.
        const QTextBlock prev = c_.block().previous();
        if (prev.isValid() && rich_text::hasBullet(prev)) {
            bf.setObjectIndex(prev.textList()->objectIndex());
        } else {
            QTextListFormat lf;
            lf.setStyle(QTextListFormat::ListDisc);
            lf.setIndent(0);
            // The block gets its indents before createList, which puts the current block in the
            // new list; the object index keeps it there after the final setBlockFormat.
            c_.setBlockFormat(bf);
            QTextList* list = c_.createList(lf);
            bf.setObjectIndex(list->objectIndex());
        }
    }
    c_.setBlockFormat(bf);
    c_.setBlockCharFormat(charFormat(ch));
}

QTextCharFormat Parser::charFormat(const CharState& s) const
{
    QTextCharFormat f;
    const RtfFontTable::Font* font = fonts_.find(s.font < 0 ? defaultFont_ : s.font);
    if (font && !font->name.isEmpty())
        f.setFontFamilies({font->name});
    // Example: the default 24 half-points is 12 points.
    const double pt = s.halfPoints / 2.0;
    f.setFontPointSize(pt);
    f.setFontWeight(s.bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(s.italic);
    f.setFontUnderline(s.underline);
    f.setFontStrikeOut(s.strike);
    if (const QColor c = colors_.color(s.color); c.isValid())
        f.setForeground(c);
    if (const QColor c = colors_.color(s.highlight); c.isValid())
        f.setBackground(c);
    // An explicit offset wins over super- and subscript.
    if (s.offsetTwips != 0)
        rich_text::setCharOffsetTwips(f, s.offsetTwips, pt);
    else if (s.vert == 1)
        f.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    else if (s.vert == 2)
        f.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    return f;
}

void Parser::finishPicture()
{
    // The picture is taken and pict_ reset whether or not it is shown.
    const RtfPicture p = std::exchange(pict_, RtfPicture{});
    if (top().dest != Dest::Text)
        return;
    const std::optional<RtfPicture::Image> img = p.decode();
    if (!img)
        return;
    // The image is registered as a document resource under its name, which the image format then
    // refers to.
    doc_->addResource(QTextDocument::ImageResource, QUrl(img->name), img->image);
    if (pendingPar_)
        insertPendingBlock();
    flushRun();
    QTextImageFormat f;
    // The image carries the surrounding character format, such as underline or colour.
    f.merge(charFormat(top().ch));
    f.setObjectType(QTextFormat::ImageObject);
    f.setName(img->name);
    f.setWidth(twipsToUnits(img->widthTwips));
    f.setHeight(twipsToUnits(img->heightTwips));
    c_.insertImage(f);
}

} // namespace

// Allows a UTF-8 byte order mark and leading whitespace before "{\rtf".
bool RtfReader::looksLikeRtf(QByteArrayView bytes)
{
    qsizetype i = 0;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        i = 3;
    while (i < bytes.size() &&
           (bytes[i] == ' ' || bytes[i] == '\t' || bytes[i] == '\r' || bytes[i] == '\n'))
        ++i;
    return bytes.sliced(i).startsWith("{\\rtf");
}

RtfReadResult RtfReader::read(QByteArrayView rtf, QTextCursor& cursor,
                              const RtfReadOptions& options)
{
    if (!looksLikeRtf(rtf)) {
        RtfReadResult r;
        r.error = QStringLiteral("This is not rich text: it does not begin with {\\rtf.");
        return r;
    }
    if (cursor.isNull()) {
        RtfReadResult r;
        r.error = QStringLiteral("There is no document to read into.");
        return r;
    }
    // Any selection is removed before parsing, so the RTF replaces it.
    if (cursor.hasSelection())
        cursor.removeSelectedText();
    Parser parser(cursor, options);
    return parser.run(rtf);
}

} // namespace qm::platform
