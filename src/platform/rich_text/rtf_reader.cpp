#include "platform/rich_text/rtf_reader.h"

#include "platform/rich_text/rich_text_format.h"
#include "platform/rich_text/rtf_codepages.h"
#include "platform/rich_text/rtf_tokenizer.h"

#include <QBuffer>
#include <QColor>
#include <QCryptographicHash>
#include <QImage>
#include <QImageReader>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QUrl>

#include <algorithm>
#include <map>
#include <string_view>
#include <vector>

namespace {

using rich_text::twipsToUnits;

// Measures beyond these are nonsense from a damaged file and would make layout crawl.
constexpr int kMaxMeasure = 31680;        // 22 inches, in twips
constexpr int kMaxHalfPoints = 3276;      // 1638 points
constexpr qint64 kMaxPicturePixels = 40'000'000;
constexpr qsizetype kMaxPictureBytes = 64 * 1024 * 1024;

int clampInt(int v, int lo, int hi) { return std::min(std::max(v, lo), hi); }

// ListText: the text a reader without lists shows before a list paragraph ("1.", a bullet).
enum class Dest { Text, Skip, FontTable, ColorTable, Pict, Pn, ListText };

// Bullet characters come from symbol fonts; numbers and letters make a numbered list.
bool isBulletText(const QString& s)
{
    const QString t = s.trimmed();
    if (t == u"o")
        return true; // the usual second-level bullet, in a Courier font
    for (QChar c : t)
        if (c.isLetterOrNumber())
            return false;
    return true;
}

struct CharState {
    int font = -1;           // -1: the default font
    int halfPoints = 24;
    bool bold = false, italic = false, underline = false, strike = false, hidden = false;
    int color = 0, highlight = 0;
    int offsetTwips = 0;
    int vert = 0;            // 1 \super, 2 \sub
    bool operator==(const CharState&) const = default;
};

struct ParaState {
    int align = 0;           // 0 left, 1 centre, 2 right, 3 justified
    int li = 0, ri = 0, fi = 0, sb = 0, sa = 0, sl = 0;
    bool slMult = false;
    bool bullet = false;
    int bulletGap = 0;
};

struct Group {
    CharState ch;
    ParaState para;
    Dest dest = Dest::Text;
    int uc = 1;
    bool star = false;       // \* seen: an unknown destination that follows is skipped
};

struct FontEntry {
    QString name;
    int codePage = -1;
};

struct Picture {
    enum class Blip { None, Png, Jpeg, Other } blip = Blip::None;
    int picw = 0, pich = 0, goalw = 0, goalh = 0, scalex = 100, scaley = 100;
    QByteArray data;
    int nibble = -1;
};

bool isSkippedDestination(std::string_view w)
{
    static constexpr std::string_view kSkipped[] = {
        "stylesheet", "info", "header", "headerl", "headerr", "headerf", "footer", "footerl",
        "footerr", "footerf", "footnote", "annotation", "nonshppict",
        "listtable", "listoverridetable", "revtbl", "rsidtbl", "filetbl", "fldinst",
        "xmlnstbl", "private", "themedata", "colorschememapping", "datastore", "latentstyles",
        "pgdsctbl", "falt", "panose", "generator", "pnseclvl", "bkmkstart", "bkmkend",
        "objdata", "author", "operator", "title", "subject", "doccomm", "keywords", "comment",
        "company", "userprops", "docvar", "template", "mmathPr", "pntxta", "pntxtb", "atnid",
        "atnauthor", "txe", "xe", "tc", "fontemb", "fontfile", "blipuid", "macpict", "buptim",
        "creatim", "revtim", "printim", "shpinst", "sp", "sn", "sv", "object", "objclass"};
    for (std::string_view s : kSkipped)
        if (w == s)
            return true;
    return false;
}

class Parser {
public:
    Parser(QTextCursor& cursor, const RtfReadOptions& options)
        : c_(cursor), doc_(cursor.document()), opt_(options)
    {
        stack_.push_back(Group{}); // outside every group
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
    void commitFont();
    void commitColor();
    void finishPicture();

    QTextCursor& c_;
    QTextDocument* doc_;
    RtfReadOptions opt_;
    RtfCodePages codePages_;
    std::vector<Group> stack_;
    int overflow_ = 0;
    bool done_ = false;
    bool damaged_ = false;
    QString warning_;

    int ansiCodePage_ = 1252;
    int defaultFont_ = 0;
    std::map<int, FontEntry> fonts_;
    int fontNum_ = -1;
    int fontCharset_ = 0;
    int fontCodePage_ = -1;
    QString fontName_;
    std::vector<QColor> colors_;   // invalid QColor: automatic
    int red_ = 0, green_ = 0, blue_ = 0;
    bool colorSet_ = false;
    Picture pict_;
    Group final_;            // the document group's state at its end
    QString listText_;
    bool numbered_ = false;  // this paragraph's list text was a number, kept as text
    bool pnBullet_ = false;
    int pnIndent_ = 0;

    QByteArray pendingBytes_;
    int pendingCodePage_ = 1252;
    int ucSkip_ = 0;
    QString run_;
    CharState runState_;
    std::vector<std::pair<CharState, QTextCharFormat>> formatCache_;
    bool pendingPar_ = false;
    bool insertedBlock_ = false;
    QTextBlockFormat origBlockFormat_;
    QTextCharFormat origBlockCharFormat_;
};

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
    if (cancelled) {
        c_.endEditBlock();
        RtfReadResult r;
        r.ok = true;
        r.cancelled = true;
        return r;
    }
    if (!done_) {
        damaged_ = true;
        if (warning_.isEmpty())
            warning_ = QStringLiteral("The rich text ends early; the part that could be read is shown.");
        // Close what was open so pictures and tables end cleanly.
        while (stack_.size() > 2)
            groupClose();
        if (stack_.size() == 2)
            groupClose();
    }
    flushBytes();
    flushRun();
    const Group& g = final_;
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
    if (overflow_ > 0) {
        if (t.kind == K::GroupOpen)
            ++overflow_;
        else if (t.kind == K::GroupClose)
            --overflow_;
        return;
    }
    switch (t.kind) {
    case K::GroupOpen:
        groupOpen();
        return;
    case K::GroupClose:
        groupClose();
        return;
    default:
        break;
    }
    if (stack_.size() <= 1)
        return; // outside the document group
    const Dest d = top().dest;
    if (d == Dest::Skip)
        return;
    switch (t.kind) {
    case K::ControlWord:
        flushBytes();
        controlWord(t);
        break;
    case K::ControlSymbol:
        flushBytes();
        controlSymbol(t.symbol);
        break;
    case K::Text:
        textBytes(t.word);
        break;
    case K::HexByte:
        if (t.badHex) {
            damaged_ = true;
            if (warning_.isEmpty())
                warning_ = QStringLiteral("The rich text holds a bad hex digit; it was left out.");
            if (ucSkip_ > 0)
                --ucSkip_;
            break;
        }
        if (d == Dest::Pict) {
            // An escaped byte inside picture data counts as data.
            pict_.data.append(static_cast<char>(t.byte));
            break;
        }
        if (d == Dest::FontTable) {
            const char b = static_cast<char>(t.byte);
            textBytes(QByteArrayView(&b, 1));
            break;
        }
        oneByte(t.byte);
        break;
    case K::Binary:
        flushBytes();
        if (d == Dest::Pict && pict_.data.size() + t.word.size() <= kMaxPictureBytes)
            pict_.data.append(t.word.data(), t.word.size());
        else if (ucSkip_ > 0)
            --ucSkip_;
        break;
    default:
        break;
    }
}

void Parser::groupOpen()
{
    if (stack_.size() > static_cast<size_t>(std::max(1, opt_.maxGroupDepth))) {
        overflow_ = 1;
        damaged_ = true;
        warning_ = QStringLiteral("The rich text nests groups too deeply; the deepest parts were left out.");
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
    if (closed.dest == Dest::Pict && parent.dest != Dest::Pict)
        finishPicture();
    else if (closed.dest == Dest::Pn && parent.dest != Dest::Pn) {
        parent.para.bullet = pnBullet_;
        parent.para.bulletGap = pnIndent_;
    } else if (closed.dest == Dest::FontTable) {
        commitFont();
    } else if (closed.dest == Dest::ListText && parent.dest == Dest::Text) {
        // A bullet is drawn by the list itself; a number we do not draw stays as text.
        const QString t = listText_;
        listText_.clear();
        if (!isBulletText(t)) {
            numbered_ = true;
            parent.para.bullet = false;
            appendText(t);
        }
    }
}

void Parser::controlWord(const RtfToken& t)
{
    Group& g = top();
    // string_view compares by length first: the long chain of names below stays cheap.
    const std::string_view w(t.word.data(), static_cast<size_t>(t.word.size()));
    const int p = t.param;
    const bool on = !t.hasParam || p != 0;

    if (g.star) {
        g.star = false;
        if (w == "shppict")
            return; // preferred picture: read as normal content
        if (w != "pn") {
            g.dest = Dest::Skip;
            return;
        }
    }
    if (isSkippedDestination(w)) {
        g.dest = Dest::Skip;
        return;
    }

    // A control word ends the fallback of \u: only text and escaped bytes are skipped, so
    // structure is never lost to a miscounted fallback.
    ucSkip_ = 0;

    // Destinations we read.
    if (w == "fonttbl") { g.dest = Dest::FontTable; return; }
    if (w == "colortbl") {
        g.dest = Dest::ColorTable;
        colors_.clear();
        colorSet_ = false;
        formatCache_.clear();
        return;
    }
    if (w == "pict") {
        if (g.dest == Dest::Pict) {
            g.dest = Dest::Skip;
            return;
        }
        g.dest = Dest::Pict;
        pict_ = Picture{};
        return;
    }
    if (w == "pntext" || w == "listtext") {
        g.dest = g.dest == Dest::Text ? Dest::ListText : Dest::Skip;
        listText_.clear();
        return;
    }
    if (w == "pn") {
        g.dest = Dest::Pn;
        pnBullet_ = false;
        pnIndent_ = 0;
        return;
    }

    switch (g.dest) {
    case Dest::FontTable:
        if (w == "f") {
            commitFont();
            fontNum_ = p;
            fontCharset_ = 0;
            fontCodePage_ = -1;
        } else if (w == "fcharset") {
            fontCharset_ = p;
        } else if (w == "cpg") {
            fontCodePage_ = p;
        } else if (w == "u" && t.hasParam) {
            // rare, but seen: a Unicode letter in a font name
            const int code = p < 0 ? p + 65536 : p;
            if (code > 0 && code < 65536)
                fontName_ += QChar(static_cast<char16_t>(code));
            ucSkip_ = g.uc;
        }
        return;
    case Dest::ColorTable:
        if (w == "red") { red_ = clampInt(p, 0, 255); colorSet_ = true; }
        else if (w == "green") { green_ = clampInt(p, 0, 255); colorSet_ = true; }
        else if (w == "blue") { blue_ = clampInt(p, 0, 255); colorSet_ = true; }
        return;
    case Dest::Pict:
        if (w == "pngblip") pict_.blip = Picture::Blip::Png;
        else if (w == "jpegblip") pict_.blip = Picture::Blip::Jpeg;
        else if (w == "emfblip" || w == "wmetafile" || w == "dibitmap" || w == "wbitmap"
                 || w == "macpict" || w == "pmmetafile")
            pict_.blip = Picture::Blip::Other;
        else if (w == "picw") pict_.picw = p;
        else if (w == "pich") pict_.pich = p;
        else if (w == "picwgoal") pict_.goalw = p;
        else if (w == "pichgoal") pict_.goalh = p;
        else if (w == "picscalex") pict_.scalex = p;
        else if (w == "picscaley") pict_.scaley = p;
        return;
    case Dest::Pn:
        if (w == "pnlvlblt") pnBullet_ = true;
        else if (w == "pnindent") pnIndent_ = clampInt(p, 0, kMaxMeasure);
        return;
    case Dest::Skip:
        return;
    case Dest::Text:
    case Dest::ListText:
        break;
    }

    CharState& ch = g.ch;
    ParaState& pa = g.para;
    // Document settings.
    if (w == "ansi") { ansiCodePage_ = 1252; return; }
    if (w == "ansicpg") { if (p > 0 && p < 70000) ansiCodePage_ = p; return; }
    if (w == "mac") { ansiCodePage_ = 10000; return; }
    if (w == "pc") { ansiCodePage_ = 437; return; }
    if (w == "pca") { ansiCodePage_ = 850; return; }
    if (w == "deff") { defaultFont_ = p; formatCache_.clear(); return; }
    if (w == "uc") { g.uc = clampInt(p, 0, 10); return; }
    if (w == "u") { unicodeChar(t.hasParam ? p : 0x3F); return; }
    // Characters.
    if (w == "par" || w == "sect" || w == "page" || w == "row") { paragraphMark(); return; }
    if (w == "line") { appendText(QString(QChar::LineSeparator)); return; }
    if (w == "tab" || w == "cell") { appendText(QStringLiteral("\t")); return; }
    if (w == "emdash") { appendText(QString(QChar(0x2014))); return; }
    if (w == "endash") { appendText(QString(QChar(0x2013))); return; }
    if (w == "emspace") { appendText(QString(QChar(0x2003))); return; }
    if (w == "enspace") { appendText(QString(QChar(0x2002))); return; }
    if (w == "qmspace") { appendText(QString(QChar(0x2005))); return; }
    if (w == "bullet") { appendText(QString(QChar(0x2022))); return; }
    if (w == "lquote") { appendText(QString(QChar(0x2018))); return; }
    if (w == "rquote") { appendText(QString(QChar(0x2019))); return; }
    if (w == "ldblquote") { appendText(QString(QChar(0x201C))); return; }
    if (w == "rdblquote") { appendText(QString(QChar(0x201D))); return; }
    if (w == "zwj") { appendText(QString(QChar(0x200D))); return; }
    if (w == "zwnj") { appendText(QString(QChar(0x200C))); return; }
    // Character formatting.
    if (w == "plain") { ch = CharState{}; return; }
    if (w == "b") { ch.bold = on; return; }
    if (w == "i") { ch.italic = on; return; }
    if (w == "strike" || w == "striked") { ch.strike = on; return; }
    if (w == "v") { ch.hidden = on; return; }
    if (w == "ulnone") { ch.underline = false; return; }
    if (w == "ul" || w == "uld" || w == "uldb" || w == "ulw" || w == "ulth" || w == "uldash"
        || w == "uldashd" || w == "uldashdd" || w == "ulwave" || w == "ulhwave" || w == "ulldash"
        || w == "ulthd" || w == "ulthdash") {
        ch.underline = on;
        return;
    }
    if (w == "super") { ch.vert = on ? 1 : 0; ch.offsetTwips = 0; return; }
    if (w == "sub") { ch.vert = on ? 2 : 0; ch.offsetTwips = 0; return; }
    if (w == "nosupersub") { ch.vert = 0; ch.offsetTwips = 0; return; }
    if (w == "up") { ch.offsetTwips = clampInt(t.hasParam ? p : 6, -3276, 3276) * 10; ch.vert = 0; return; }
    if (w == "dn") { ch.offsetTwips = -clampInt(t.hasParam ? p : 6, -3276, 3276) * 10; ch.vert = 0; return; }
    if (w == "qmoffset") { ch.offsetTwips = clampInt(p, -kMaxMeasure, kMaxMeasure); ch.vert = 0; return; }
    if (w == "fs") { ch.halfPoints = clampInt(t.hasParam ? p : 24, 2, kMaxHalfPoints); return; }
    if (w == "f") { ch.font = p; return; }
    if (w == "cf") { ch.color = p; return; }
    if (w == "highlight" || w == "cb") { ch.highlight = p; return; }
    // Paragraph formatting.
    if (w == "pard") { pa = ParaState{}; return; }
    if (w == "ql") { pa.align = 0; return; }
    if (w == "qc") { pa.align = 1; return; }
    if (w == "qr") { pa.align = 2; return; }
    if (w == "qj") { pa.align = 3; return; }
    if (w == "li") { pa.li = clampInt(p, -kMaxMeasure, kMaxMeasure); return; }
    if (w == "ri") { pa.ri = clampInt(p, -kMaxMeasure, kMaxMeasure); return; }
    if (w == "fi") { pa.fi = clampInt(p, -kMaxMeasure, kMaxMeasure); return; }
    if (w == "sb") { pa.sb = clampInt(p, 0, kMaxMeasure); return; }
    if (w == "sa") { pa.sa = clampInt(p, 0, kMaxMeasure); return; }
    if (w == "sl") { pa.sl = clampInt(p, -kMaxMeasure, kMaxMeasure); return; }
    if (w == "slmult") { pa.slMult = p != 0; return; }
    if (w == "ls") { pa.bullet = p > 0 && !numbered_; return; }
}

void Parser::controlSymbol(char s)
{
    Group& g = top();
    if (s == '*') {
        g.star = true;
        return;
    }
    if ((g.dest == Dest::Text || g.dest == Dest::ListText) && ucSkip_ > 0 && s != '\\' && s != '{'
        && s != '}')
        ucSkip_ = 0;
    switch (s) {
    case '\\':
    case '{':
    case '}':
        if (g.dest == Dest::FontTable)
            fontName_ += QChar::fromLatin1(s);
        else if (g.dest == Dest::Text || g.dest == Dest::ListText)
            oneByte(static_cast<unsigned char>(s));
        return;
    default:
        break;
    }
    if (g.dest != Dest::Text && g.dest != Dest::ListText)
        return;
    switch (s) {
    case '~': appendText(QString(QChar(0x00A0))); break;
    case '-': appendText(QString(QChar(0x00AD))); break;
    case '_': appendText(QString(QChar(0x2011))); break;
    case '\t': appendText(QStringLiteral("\t")); break;
    default: break;
    }
}

void Parser::textBytes(QByteArrayView bytes)
{
    Group& g = top();
    switch (g.dest) {
    case Dest::Text:
    case Dest::ListText:
        for (char b : bytes)
            oneByte(static_cast<unsigned char>(b));
        return;
    case Dest::FontTable:
    {
        const int cp = fontCodePage_ > 0 ? fontCodePage_
            : fontCharset_ == 2 ? 1252 : RtfCodePages::codePageForCharset(fontCharset_, ansiCodePage_);
        qsizetype start = 0;
        while (ucSkip_ > 0 && start < bytes.size()) {
            --ucSkip_;
            ++start;
        }
        for (qsizetype i = start; i <= bytes.size(); ++i) {
            if (i == bytes.size() || bytes[i] == ';') {
                fontName_ += codePages_.decode(cp, bytes.sliced(start, i - start));
                if (i < bytes.size())
                    commitFont();
                start = i + 1;
            }
        }
        return;
    }
    case Dest::ColorTable:
        for (char b : bytes)
            if (b == ';')
                commitColor();
        return;
    case Dest::Pict:
        for (char b : bytes) {
            int v = -1;
            if (b >= '0' && b <= '9') v = b - '0';
            else if (b >= 'a' && b <= 'f') v = b - 'a' + 10;
            else if (b >= 'A' && b <= 'F') v = b - 'A' + 10;
            if (v < 0)
                continue; // spaces and stray characters in the hex data
            if (pict_.nibble < 0) {
                pict_.nibble = v;
            } else {
                if (pict_.data.size() < kMaxPictureBytes)
                    pict_.data.append(static_cast<char>(pict_.nibble * 16 + v));
                pict_.nibble = -1;
            }
        }
        return;
    default:
        return;
    }
}

void Parser::oneByte(unsigned char b)
{
    if (ucSkip_ > 0) {
        --ucSkip_;
        return;
    }
    if (top().ch.hidden)
        return;
    const int cp = currentCodePage();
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
    ucSkip_ = g.uc;
}

int Parser::currentCodePage()
{
    const int f = top().ch.font < 0 ? defaultFont_ : top().ch.font;
    const auto it = fonts_.find(f);
    if (it != fonts_.end() && it->second.codePage > 0)
        return it->second.codePage;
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
    if (top().dest == Dest::ListText) {
        if (listText_.size() < 64)
            listText_ += s;
        return;
    }
    if (s.isEmpty() || top().dest != Dest::Text)
        return;
    if (pendingPar_)
        insertPendingBlock();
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
        if (u == u'\t' || u == 0x2028) {
            clean += ch;
            continue;
        }
        if (u < 0x20 || u == 0x7F || u == 0x2029 || u == 0xFFFC || u == 0xFDD0 || u == 0xFDD1
            || u == 0xFEFF)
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
        if (formatCache_.size() >= 32)
            formatCache_.erase(formatCache_.begin());
        formatCache_.emplace_back(runState_, charFormat(runState_));
        it = formatCache_.end() - 1;
    }
    c_.insertText(clean, it->second);
}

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
        const QTextBlock prev = c_.block().previous();
        if (prev.isValid() && rich_text::hasBullet(prev)) {
            bf.setObjectIndex(prev.textList()->objectIndex());
        } else {
            QTextListFormat lf;
            lf.setStyle(QTextListFormat::ListDisc);
            lf.setIndent(0);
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
    const int fontNum = s.font < 0 ? defaultFont_ : s.font;
    const auto it = fonts_.find(fontNum);
    if (it != fonts_.end() && !it->second.name.isEmpty())
        f.setFontFamilies({it->second.name});
    const double pt = s.halfPoints / 2.0;
    f.setFontPointSize(pt);
    f.setFontWeight(s.bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(s.italic);
    f.setFontUnderline(s.underline);
    f.setFontStrikeOut(s.strike);
    if (s.color > 0 && static_cast<size_t>(s.color) < colors_.size() && colors_[s.color].isValid())
        f.setForeground(colors_[s.color]);
    if (s.highlight > 0 && static_cast<size_t>(s.highlight) < colors_.size()
        && colors_[s.highlight].isValid())
        f.setBackground(colors_[s.highlight]);
    if (s.offsetTwips != 0)
        rich_text::setCharOffsetTwips(f, s.offsetTwips, pt);
    else if (s.vert == 1)
        f.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    else if (s.vert == 2)
        f.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    return f;
}

void Parser::commitFont()
{
    if (fontNum_ < 0)
        return;
    formatCache_.clear();
    FontEntry e;
    e.codePage = fontCodePage_ > 0 ? fontCodePage_
                                   : RtfCodePages::codePageForCharset(fontCharset_, ansiCodePage_);
    if (fontCharset_ == 2)
        e.codePage = 1252; // symbol fonts: keep the byte values
    const QString name = fontName_;
    e.name = name.trimmed();
    if (!fonts_.count(fontNum_) || !e.name.isEmpty())
        fonts_[fontNum_] = e;
    fontNum_ = -1;
    fontName_.clear();
}

void Parser::commitColor()
{
    formatCache_.clear();
    colors_.push_back(colorSet_ ? QColor(red_, green_, blue_) : QColor());
    red_ = green_ = blue_ = 0;
    colorSet_ = false;
}

void Parser::finishPicture()
{
    Picture p = std::move(pict_);
    pict_ = Picture{};
    if (top().dest != Dest::Text || p.data.isEmpty()
        || (p.blip != Picture::Blip::Png && p.blip != Picture::Blip::Jpeg))
        return;
    QBuffer buf(&p.data);
    buf.open(QIODevice::ReadOnly);
    QImageReader reader(&buf, p.blip == Picture::Blip::Png ? "png" : "jpeg");
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty()
        || static_cast<qint64>(size.width()) * size.height() > kMaxPicturePixels)
        return;
    const QImage img = reader.read();
    if (img.isNull())
        return;
    int w = p.goalw > 0 ? p.goalw : (img.width() * 15);
    int h = p.goalh > 0 ? p.goalh : (img.height() * 15);
    const int sx = clampInt(p.scalex, 1, 1000);
    const int sy = clampInt(p.scaley, 1, 1000);
    w = clampInt(static_cast<int>(static_cast<qint64>(w) * sx / 100), 1, kMaxMeasure);
    h = clampInt(static_cast<int>(static_cast<qint64>(h) * sy / 100), 1, kMaxMeasure);

    const QString name = QStringLiteral("qmpict:")
        + QString::fromLatin1(QCryptographicHash::hash(p.data, QCryptographicHash::Sha1).toHex());
    doc_->addResource(QTextDocument::ImageResource, QUrl(name), img);
    if (pendingPar_)
        insertPendingBlock();
    flushRun();
    QTextImageFormat f;
    f.merge(charFormat(top().ch));
    f.setObjectType(QTextFormat::ImageObject);
    f.setName(name);
    f.setWidth(twipsToUnits(w));
    f.setHeight(twipsToUnits(h));
    c_.insertImage(f);
}

} // namespace

bool RtfReader::looksLikeRtf(QByteArrayView bytes)
{
    qsizetype i = 0;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        i = 3;
    while (i < bytes.size() && (bytes[i] == ' ' || bytes[i] == '\t' || bytes[i] == '\r' || bytes[i] == '\n'))
        ++i;
    return bytes.sliced(i).startsWith("{\\rtf");
}

RtfReadResult RtfReader::read(QByteArrayView rtf, QTextCursor& cursor, const RtfReadOptions& options)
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
    if (cursor.hasSelection())
        cursor.removeSelectedText();
    Parser parser(cursor, options);
    return parser.run(rtf);
}
