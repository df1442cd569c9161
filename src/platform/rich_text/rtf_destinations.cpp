/*
 * Lookup tables and small collectors for an RTF reader. Sorted tables say which group destination
 * a control word opens and what a document-level word does; rtfSetCharacter and rtfSetParagraph
 * then apply such a word to the current character or paragraph state, clamping its parameter.
 * RtfFontTable, RtfColorTable, RtfPicture and RtfNumbering each collect control words and text
 * while the reader is inside their destination. The font and colour tables commit an entry at each
 * ';', and the font table also commits when the next \f begins. The picture collector gathers hex
 * or binary data and decodes only PNG and JPEG, within size limits.
 */
#include "platform/rich_text/rtf_destinations.h"

#include "platform/rich_text/rtf_codepages.h"
#include "platform/rich_text/rtf_tokenizer.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QImageReader>

#include <algorithm>
#include <array>

namespace qm::platform {

namespace {

// \fs counts in half-points, so sizes are capped at 3276 half-points.
constexpr int kMaxHalfPoints = 3276; // 1638 points
// Caps on a picture's decoded pixel count and on the bytes collected for it; hex data past the
// byte cap is dropped, and binary data that would pass it is refused.
constexpr qint64 kMaxPicturePixels = 40'000'000;
constexpr qsizetype kMaxPictureBytes = 64 * 1024 * 1024;

struct DestinationWord {
    std::string_view name;
    RtfDest dest;
};

// The tables are written by meaning and sorted when compiled: every control word is looked up,
// by halves.
template <typename Entry, size_t N>
constexpr std::array<Entry, N> sortedByName(const Entry (&entries)[N])
{
    // Copies the entries into an array and sorts them by name at compile time, which constexpr
    // std::ranges::sort allows.
    std::array<Entry, N> table = std::to_array(entries);
    std::ranges::sort(table, {}, &Entry::name);
    return table;
}

template <typename Entry, size_t N>
const Entry* findWord(const std::array<Entry, N>& table, std::string_view w)
{
    // Binary search: lower_bound finds the first name not less than w, and the result counts only
    // when that name is exactly w.
    const auto it = std::ranges::lower_bound(table, w, {}, &Entry::name);
    return it != table.end() && it->name == w ? &*it : nullptr;
}

// Skip entries make the reader pass over a whole group. A word that is missing from this table
// gets std::nullopt from rtfDestinationOf.
constexpr auto kDestinationWords = sortedByName<DestinationWord>({
    // Destinations we read.
    {"fonttbl", RtfDest::FontTable},
    {"colortbl", RtfDest::ColorTable},
    {"pict", RtfDest::Pict},
    {"pntext", RtfDest::ListText},
    {"listtext", RtfDest::ListText},
    {"pn", RtfDest::Pn},
    // Destinations passed over.
    {"stylesheet", RtfDest::Skip},
    {"info", RtfDest::Skip},
    {"header", RtfDest::Skip},
    {"headerl", RtfDest::Skip},
    {"headerr", RtfDest::Skip},
    {"headerf", RtfDest::Skip},
    {"footer", RtfDest::Skip},
    {"footerl", RtfDest::Skip},
    {"footerr", RtfDest::Skip},
    {"footerf", RtfDest::Skip},
    {"footnote", RtfDest::Skip},
    {"annotation", RtfDest::Skip},
    {"nonshppict", RtfDest::Skip},
    {"listtable", RtfDest::Skip},
    {"listoverridetable", RtfDest::Skip},
    {"revtbl", RtfDest::Skip},
    {"rsidtbl", RtfDest::Skip},
    {"filetbl", RtfDest::Skip},
    {"fldinst", RtfDest::Skip},
    {"xmlnstbl", RtfDest::Skip},
    {"private", RtfDest::Skip},
    {"themedata", RtfDest::Skip},
    {"colorschememapping", RtfDest::Skip},
    {"datastore", RtfDest::Skip},
    {"latentstyles", RtfDest::Skip},
    {"pgdsctbl", RtfDest::Skip},
    {"falt", RtfDest::Skip},
    {"panose", RtfDest::Skip},
    {"generator", RtfDest::Skip},
    {"pnseclvl", RtfDest::Skip},
    {"bkmkstart", RtfDest::Skip},
    {"bkmkend", RtfDest::Skip},
    {"objdata", RtfDest::Skip},
    {"author", RtfDest::Skip},
    {"operator", RtfDest::Skip},
    {"title", RtfDest::Skip},
    {"subject", RtfDest::Skip},
    {"doccomm", RtfDest::Skip},
    {"keywords", RtfDest::Skip},
    {"comment", RtfDest::Skip},
    {"company", RtfDest::Skip},
    {"userprops", RtfDest::Skip},
    {"docvar", RtfDest::Skip},
    {"template", RtfDest::Skip},
    {"mmathPr", RtfDest::Skip},
    {"pntxta", RtfDest::Skip},
    {"pntxtb", RtfDest::Skip},
    {"atnid", RtfDest::Skip},
    {"atnauthor", RtfDest::Skip},
    {"txe", RtfDest::Skip},
    {"xe", RtfDest::Skip},
    {"tc", RtfDest::Skip},
    {"fontemb", RtfDest::Skip},
    {"fontfile", RtfDest::Skip},
    {"blipuid", RtfDest::Skip},
    {"macpict", RtfDest::Skip},
    {"buptim", RtfDest::Skip},
    {"creatim", RtfDest::Skip},
    {"revtim", RtfDest::Skip},
    {"printim", RtfDest::Skip},
    {"shpinst", RtfDest::Skip},
    {"sp", RtfDest::Skip},
    {"sn", RtfDest::Skip},
    {"sv", RtfDest::Skip},
    {"object", RtfDest::Skip},
    {"objclass", RtfDest::Skip},
});

// Each entry gives an action and an optional argument: a code page for CodePage, a UTF-16 code for
// Char, and 0 to 3 for Align.
constexpr auto kDocumentWords = sortedByName<RtfDocumentWord>({
    // Document settings.
    {"ansi", RtfAct::CodePage, 1252},
    {"ansicpg", RtfAct::AnsiCodePage},
    {"mac", RtfAct::CodePage, 10000},
    {"pc", RtfAct::CodePage, 437},
    {"pca", RtfAct::CodePage, 850},
    {"deff", RtfAct::DefaultFont},
    {"uc", RtfAct::UnicodeSkip},
    {"u", RtfAct::Unicode},
    // Characters.
    {"par", RtfAct::ParagraphMark},
    {"sect", RtfAct::ParagraphMark},
    {"page", RtfAct::ParagraphMark},
    {"row", RtfAct::ParagraphMark},
    {"line", RtfAct::Char, 0x2028},
    {"tab", RtfAct::Char, '\t'},
    {"cell", RtfAct::Char, '\t'},
    {"emdash", RtfAct::Char, 0x2014},
    {"endash", RtfAct::Char, 0x2013},
    {"emspace", RtfAct::Char, 0x2003},
    {"enspace", RtfAct::Char, 0x2002},
    {"qmspace", RtfAct::Char, 0x2005},
    {"bullet", RtfAct::Char, 0x2022},
    {"lquote", RtfAct::Char, 0x2018},
    {"rquote", RtfAct::Char, 0x2019},
    {"ldblquote", RtfAct::Char, 0x201C},
    {"rdblquote", RtfAct::Char, 0x201D},
    {"zwj", RtfAct::Char, 0x200D},
    {"zwnj", RtfAct::Char, 0x200C},
    // Character formatting.
    {"plain", RtfAct::Plain},
    {"b", RtfAct::Bold},
    {"i", RtfAct::Italic},
    {"strike", RtfAct::Strike},
    {"striked", RtfAct::Strike},
    {"v", RtfAct::Hidden},
    {"ulnone", RtfAct::UnderlineNone},
    {"ul", RtfAct::Underline},
    {"uld", RtfAct::Underline},
    {"uldb", RtfAct::Underline},
    {"ulw", RtfAct::Underline},
    {"ulth", RtfAct::Underline},
    {"uldash", RtfAct::Underline},
    {"uldashd", RtfAct::Underline},
    {"uldashdd", RtfAct::Underline},
    {"ulwave", RtfAct::Underline},
    {"ulhwave", RtfAct::Underline},
    {"ulldash", RtfAct::Underline},
    {"ulthd", RtfAct::Underline},
    {"ulthdash", RtfAct::Underline},
    {"super", RtfAct::Super},
    {"sub", RtfAct::Sub},
    {"nosupersub", RtfAct::NoSuperSub},
    {"up", RtfAct::Up},
    {"dn", RtfAct::Down},
    {"qmoffset", RtfAct::Offset},
    {"fs", RtfAct::FontSize},
    {"f", RtfAct::Font},
    {"cf", RtfAct::Color},
    {"highlight", RtfAct::Highlight},
    {"cb", RtfAct::Highlight},
    // Paragraph formatting.
    {"pard", RtfAct::ParagraphDefaults},
    {"ql", RtfAct::Align, 0},
    {"qc", RtfAct::Align, 1},
    {"qr", RtfAct::Align, 2},
    {"qj", RtfAct::Align, 3},
    {"li", RtfAct::LeftIndent},
    {"ri", RtfAct::RightIndent},
    {"fi", RtfAct::FirstIndent},
    {"sb", RtfAct::SpaceBefore},
    {"sa", RtfAct::SpaceAfter},
    {"sl", RtfAct::LineSpacing},
    {"slmult", RtfAct::LineMultiple},
    {"ls", RtfAct::List},
});

// Once the table is sorted, equal names would sit next to each other, so these checks stop
// compilation on any duplicate word.
static_assert(std::ranges::adjacent_find(kDestinationWords, {}, &DestinationWord::name) ==
              kDestinationWords.end());
static_assert(std::ranges::adjacent_find(kDocumentWords, {}, &RtfDocumentWord::name) ==
              kDocumentWords.end());

} // namespace

std::optional<RtfDest> rtfDestinationOf(std::string_view w)
{
    if (const DestinationWord* e = findWord(kDestinationWords, w))
        return e->dest;
    return std::nullopt;
}

const RtfDocumentWord* rtfDocumentWord(std::string_view w)
{
    return findWord(kDocumentWords, w);
}

bool rtfSetCharacter(RtfCharState& ch, const RtfDocumentWord& word, const RtfToken& t)
{
    const int p = t.param;
    // A word switches its feature on when it has no parameter or a nonzero one: \b turns bold on
    // and \b0 turns it off.
    const bool on = !t.hasParam || p != 0;
    switch (word.act) {
        // \plain resets every character property to its default.
        case RtfAct::Plain: ch = RtfCharState{}; return true;
        case RtfAct::Bold: ch.bold = on; return true;
        case RtfAct::Italic: ch.italic = on; return true;
        case RtfAct::Strike: ch.strike = on; return true;
        case RtfAct::Hidden: ch.hidden = on; return true;
        case RtfAct::Underline: ch.underline = on; return true;
        case RtfAct::UnderlineNone: ch.underline = false; return true;
        // \super and \sub set vert to 1 or 2 and drop any explicit offset; a zero parameter turns
        // them off.
        case RtfAct::Super:
            ch.vert = on ? 1 : 0;
            ch.offsetTwips = 0;
            return true;
        case RtfAct::Sub:
            ch.vert = on ? 2 : 0;
            ch.offsetTwips = 0;
            return true;
        case RtfAct::NoSuperSub:
            ch.vert = 0;
            ch.offsetTwips = 0;
            return true;
        case RtfAct::Up:
            ch.offsetTwips = std::clamp(t.hasParam ? p : 6, -3276, 3276) * 10;
            ch.vert = 0;
            return true;
        case RtfAct::Down:
            ch.offsetTwips = -std::clamp(t.hasParam ? p : 6, -3276, 3276) * 10;
            ch.vert = 0;
            return true;
        case RtfAct::Offset:
            // \qmoffset is taken directly in twips.
            ch.offsetTwips = std::clamp(p, -kRtfMaxMeasure, kRtfMaxMeasure);
            ch.vert = 0;
            return true;
        case RtfAct::FontSize:
            // A bare \fs means 24 half-points, that is 12 pt; any size is clamped to 2 through
            // 3276.
            ch.halfPoints = std::clamp(t.hasParam ? p : 24, 2, kMaxHalfPoints);
            return true;
        case RtfAct::Font: ch.font = p; return true;
        case RtfAct::Color: ch.color = p; return true;
        case RtfAct::Highlight: ch.highlight = p; return true;
        // false tells the caller that the word is not a character format.
        default: return false;
    }
}

bool rtfSetParagraph(RtfParaState& para, const RtfDocumentWord& word, int param, bool numbered)
{
    const int p = param;
    switch (word.act) {
        // \pard resets every paragraph property to its default.
        case RtfAct::ParagraphDefaults: para = RtfParaState{}; return true;
        case RtfAct::Align: para.align = word.arg; return true;
        case RtfAct::LeftIndent:
            para.li = std::clamp(p, -kRtfMaxMeasure, kRtfMaxMeasure);
            return true;
        case RtfAct::RightIndent:
            para.ri = std::clamp(p, -kRtfMaxMeasure, kRtfMaxMeasure);
            return true;
        case RtfAct::FirstIndent:
            para.fi = std::clamp(p, -kRtfMaxMeasure, kRtfMaxMeasure);
            return true;
        // Space before and after cannot be negative and is clamped at 0.
        case RtfAct::SpaceBefore: para.sb = std::clamp(p, 0, kRtfMaxMeasure); return true;
        case RtfAct::SpaceAfter: para.sa = std::clamp(p, 0, kRtfMaxMeasure); return true;
        case RtfAct::LineSpacing:
            para.sl = std::clamp(p, -kRtfMaxMeasure, kRtfMaxMeasure);
            return true;
        case RtfAct::LineMultiple: para.slMult = p != 0; return true;
        // \ls sets a bullet only for a positive list number in a list that is not numbered.
        case RtfAct::List: para.bullet = p > 0 && !numbered; return true;
        default: return false;
    }
}

bool RtfFontTable::controlWord(std::string_view w, int param, int ansiCodePage)
{
    // \f commits any font still pending (an entry written without ';'), then starts a new number
    // with charset and code page reset. The result says whether an entry was added.
    if (w == "f") {
        const bool added = commit(ansiCodePage);
        num_ = param;
        charset_ = 0;
        codePage_ = -1;
        return added;
    }
    if (w == "fcharset")
        charset_ = param;
    else if (w == "cpg")
        codePage_ = param;
    return false;
}

bool RtfFontTable::text(QByteArrayView bytes, int ansiCodePage, RtfCodePages& codePages)
{
    // The font name itself is decoded with the font's \cpg when given. Otherwise the symbol
    // charset 2 uses 1252, and any other charset uses its mapped code page.
    const int cp = codePage_ > 0   ? codePage_
                   : charset_ == 2 ? 1252
                                   : RtfCodePages::codePageForCharset(charset_, ansiCodePage);
    bool added = false;
    qsizetype start = 0;
    // The loop runs one step past the end so that the last piece is decoded too. Each ';' commits,
    // so "Arial;" commits the name Arial.
    for (qsizetype i = 0; i <= bytes.size(); ++i) {
        if (i == bytes.size() || bytes[i] == ';') {
            name_ += codePages.decode(cp, bytes.sliced(start, i - start));
            // A final piece without ';' stays in name_, so a name split across several text runs
            // builds up until its ';' arrives.
            if (i < bytes.size())
                added = commit(ansiCodePage) || added;
            start = i + 1;
        }
    }
    return added;
}

bool RtfFontTable::commit(int ansiCodePage)
{
    // A num_ below 0 means no \f is pending, so a second ';' adds nothing.
    if (num_ < 0)
        return false;
    Font f;
    f.codePage =
        codePage_ > 0 ? codePage_ : RtfCodePages::codePageForCharset(charset_, ansiCodePage);
    if (charset_ == 2)
        f.codePage = 1252; // symbol fonts: keep the byte values
    f.name = name_.trimmed();
    // A font without a name does not overwrite an earlier entry of the same number; a named one
    // replaces it.
    if (!fonts_.count(num_) || !f.name.isEmpty())
        fonts_[num_] = f;
    num_ = -1;
    name_.clear();
    return true;
}

void RtfFontTable::unicodeChar(int param)
{
    const int code = param < 0 ? param + 65536 : param;
    if (code > 0 && code < 65536)
        name_ += QChar(static_cast<char16_t>(code));
}

void RtfColorTable::clear()
{
    colors_.clear();
    set_ = false;
}

void RtfColorTable::controlWord(std::string_view w, int param)
{
    // Only \red, \green and \blue are read, each clamped to 0 through 255.
    int* part = w == "red" ? &red_ : w == "green" ? &green_ : w == "blue" ? &blue_ : nullptr;
    if (!part)
        return;
    *part = std::clamp(param, 0, 255);
    set_ = true;
}

bool RtfColorTable::text(QByteArrayView bytes)
{
    bool added = false;
    for (char b : bytes) {
        // Each ';' adds one entry, so an entry with no component words becomes an invalid QColor.
        if (b == ';') {
            commit();
            added = true;
        }
    }
    return added;
}

QColor RtfColorTable::color(int number) const
{
    // Number 0 and any number past the table give an invalid colour, the automatic one.
    if (number <= 0 || static_cast<size_t>(number) >= colors_.size())
        return {};
    return colors_[number];
}

void RtfColorTable::commit()
{
    // The components reset after each entry so that none carries over to the next colour.
    colors_.push_back(set_ ? QColor(red_, green_, blue_) : QColor());
    red_ = green_ = blue_ = 0;
    set_ = false;
}

void RtfPicture::controlWord(std::string_view w, int param)
{
    // PNG and JPEG are the only kinds decode reads; the other formats are marked Other so that
    // decode refuses them.
    if (w == "pngblip")
        blip_ = Blip::Png;
    else if (w == "jpegblip")
        blip_ = Blip::Jpeg;
    else if (w == "emfblip" || w == "wmetafile" || w == "dibitmap" || w == "wbitmap" ||
             w == "macpict" || w == "pmmetafile")
        blip_ = Blip::Other;
    else if (w == "picw")
        picw_ = param;
    else if (w == "pich")
        pich_ = param;
    else if (w == "picwgoal")
        goalw_ = param;
    else if (w == "pichgoal")
        goalh_ = param;
    else if (w == "picscalex")
        scalex_ = param;
    else if (w == "picscaley")
        scaley_ = param;
}

void RtfPicture::hexText(QByteArrayView bytes)
{
    // Hex digits pair high nibble first, so '8' then '9' gives byte 0x89. Any other character is
    // passed over without breaking the pair.
    for (char b : bytes) {
        int v = -1;
        if (b >= '0' && b <= '9')
            v = b - '0';
        else if (b >= 'a' && b <= 'f')
            v = b - 'a' + 10;
        else if (b >= 'A' && b <= 'F')
            v = b - 'A' + 10;
        if (v < 0)
            continue; // spaces and stray characters in the hex data
        if (nibble_ < 0) {
            nibble_ = v;
        } else {
            // Past the byte cap, bytes are dropped without notice, but the nibble is still cleared
            // so that pairing stays aligned.
            if (data_.size() < kMaxPictureBytes)
                data_.append(static_cast<char>(nibble_ * 16 + v));
            nibble_ = -1;
        }
    }
}

bool RtfPicture::binary(QByteArrayView bytes)
{
    // Binary data that would pass the cap is refused whole, and false tells the caller.
    if (data_.size() + bytes.size() > kMaxPictureBytes)
        return false;
    data_.append(bytes.data(), bytes.size());
    return true;
}

std::optional<RtfPicture::Image> RtfPicture::decode() const
{
    if (data_.isEmpty() || (blip_ != Blip::Png && blip_ != Blip::Jpeg))
        return std::nullopt;
    // The copy gives QBuffer a QByteArray it can point to, since the member is const here.
    QByteArray data = data_;
    QBuffer buf(&data);
    buf.open(QIODevice::ReadOnly);
    QImageReader reader(&buf, blip_ == Blip::Png ? "png" : "jpeg");
    // The size is read from the header first, so a picture that is empty or over the pixel cap is
    // refused before it is decoded.
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty() ||
        static_cast<qint64>(size.width()) * size.height() > kMaxPicturePixels)
        return std::nullopt;
    Image img;
    img.image = reader.read();
    if (img.image.isNull())
        return std::nullopt;
    // The size in twips comes from \picwgoal and \pichgoal, else pixels × 15; the scale
    // percentages are clamped to 1 through 1000. For example, 200 pixels with no goal at
    // \picscalex50 gives 3000 × 50 / 100 = 1500 twips.
    int w = goalw_ > 0 ? goalw_ : (img.image.width() * 15);
    int h = goalh_ > 0 ? goalh_ : (img.image.height() * 15);
    const int sx = std::clamp(scalex_, 1, 1000);
    const int sy = std::clamp(scaley_, 1, 1000);
    img.widthTwips =
        std::clamp(static_cast<int>(static_cast<qint64>(w) * sx / 100), 1, kRtfMaxMeasure);
    img.heightTwips =
        std::clamp(static_cast<int>(static_cast<qint64>(h) * sy / 100), 1, kRtfMaxMeasure);
    // The name comes from a SHA-1 hash of the data, so pictures with identical bytes get the same
    // name.
    img.name =
        QStringLiteral("qmpict:") +
        QString::fromLatin1(QCryptographicHash::hash(data_, QCryptographicHash::Sha1).toHex());
    return img;
}

void RtfNumbering::beginPn()
{
    // Each \pn group starts with no bullet and no indent.
    pnBullet_ = false;
    pnIndent_ = 0;
}

void RtfNumbering::pnWord(std::string_view w, int param)
{
    if (w == "pnlvlblt")
        pnBullet_ = true;
    else if (w == "pnindent")
        pnIndent_ = std::clamp(param, 0, kRtfMaxMeasure);
}

void RtfNumbering::appendListText(const QString& s)
{
    // Adding stops once the text holds 64 or more characters, so a long \listtext cannot grow
    // without bound.
    if (listText_.size() < 64)
        listText_ += s;
}

QString RtfNumbering::takeListText()
{
    QString t = listText_;
    listText_.clear();
    return t;
}

// Text counts as a bullet when it holds no letter or digit, so "1." or "a)" reads as numbering.
// "o" is the one letter accepted as a bullet.
bool RtfNumbering::isBulletText(const QString& s)
{
    const QString t = s.trimmed();
    if (t == u"o")
        return true; // the usual second-level bullet, in a Courier font
    for (QChar c : t)
        if (c.isLetterOrNumber())
            return false;
    return true;
}

} // namespace qm::platform
