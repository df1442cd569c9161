#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QColor>
#include <QImage>
#include <QString>

#include <map>
#include <optional>
#include <string_view>
#include <vector>

namespace qm::platform {

class RtfCodePages;
struct RtfToken;

// The destinations of an RTF stream: where the reader sends each group's control words and
// text. The document text changes character and paragraph state; the tables and pictures are
// collected while the text goes on around them. Each knows only its own words.

// Measures beyond this (22 inches, in twips) are nonsense from a damaged file and would make
// layout crawl.
inline constexpr int kRtfMaxMeasure = 31680;

// ListText: the text a reader without lists shows before a list paragraph ("1.", a bullet).
enum class RtfDest { Text, Skip, FontTable, ColorTable, Pict, Pn, ListText };

// The destination a group-opening word starts (Skip: one passed over with all it holds);
// nothing for any other word.
std::optional<RtfDest> rtfDestinationOf(std::string_view w);

// The document text.

struct RtfCharState {
    int font = -1; // -1: the default font
    int halfPoints = 24;
    bool bold = false, italic = false, underline = false, strike = false, hidden = false;
    int color = 0, highlight = 0;
    int offsetTwips = 0;
    int vert = 0; // 1 \super, 2 \sub
    bool operator==(const RtfCharState&) const = default;
};

struct RtfParaState {
    int align = 0; // 0 left, 1 centre, 2 right, 3 justified
    int li = 0, ri = 0, fi = 0, sb = 0, sa = 0, sl = 0;
    bool slMult = false;
    bool bullet = false;
    int bulletGap = 0;
};

// What a control word does in the document text.
enum class RtfAct : unsigned char {
    // Document settings and text.
    CodePage, // the code page is the argument
    AnsiCodePage,
    DefaultFont,
    UnicodeSkip,
    Unicode,
    ParagraphMark,
    Char, // the character is the argument
    // Character formatting.
    Plain,
    Bold,
    Italic,
    Strike,
    Hidden,
    Underline,
    UnderlineNone,
    Super,
    Sub,
    NoSuperSub,
    Up,
    Down,
    Offset,
    FontSize,
    Font,
    Color,
    Highlight,
    // Paragraph formatting.
    ParagraphDefaults,
    Align, // the alignment is the argument, as in RtfParaState
    LeftIndent,
    RightIndent,
    FirstIndent,
    SpaceBefore,
    SpaceAfter,
    LineSpacing,
    LineMultiple,
    List,
};

struct RtfDocumentWord {
    std::string_view name;
    RtfAct act;
    int arg = 0;
};

// Null for words the document text does not know.
const RtfDocumentWord* rtfDocumentWord(std::string_view w);
// Character formatting words change `ch`; false for other words.
bool rtfSetCharacter(RtfCharState& ch, const RtfDocumentWord& word, const RtfToken& t);
// Paragraph formatting words change `para`; false for other words. A paragraph whose list text
// was a number kept as text (`numbered`) gets no bullet.
bool rtfSetParagraph(RtfParaState& para, const RtfDocumentWord& word, int param, bool numbered);

// The side destinations.

// \fonttbl: font numbers to names, and the code page each font's text is written in.
class RtfFontTable {
public:
    struct Font {
        QString name;
        int codePage = -1;
    };

    // The result of the calls below is true when a font was added or replaced: formats made
    // from the table before are out of date.
    bool controlWord(std::string_view w, int param, int ansiCodePage);
    // Name text, where ';' ends a font.
    bool text(QByteArrayView bytes, int ansiCodePage, RtfCodePages& codePages);
    // Ends the font being read, if any.
    bool commit(int ansiCodePage);
    // \uN in a name: rare, but seen.
    void unicodeChar(int param);
    // \\, \{ and \} in a name.
    void escapedChar(char c) { name_ += QChar::fromLatin1(c); }

    // Looked up for every byte of text: kept inline.
    const Font* find(int number) const
    {
        const auto it = fonts_.find(number);
        return it == fonts_.end() ? nullptr : &it->second;
    }

private:
    std::map<int, Font> fonts_;
    int num_ = -1;
    int charset_ = 0;
    int codePage_ = -1;
    QString name_;
};

// \colortbl: colours by number; an entry with no colour words is automatic.
class RtfColorTable {
public:
    // A new table.
    void clear();
    void controlWord(std::string_view w, int param);
    // Text, where ';' ends a colour. True when a colour was added.
    bool text(QByteArrayView bytes);
    // Invalid for automatic entries and numbers outside the table.
    QColor color(int number) const;

private:
    void commit();

    std::vector<QColor> colors_;
    int red_ = 0, green_ = 0, blue_ = 0;
    bool set_ = false;
};

// \pict: the picture's kind, size and data. Only PNG and JPEG pictures are shown.
class RtfPicture {
public:
    struct Image {
        QImage image;
        QString name; // the same picture data always gets the same name
        int widthTwips = 0;
        int heightTwips = 0;
    };

    void controlWord(std::string_view w, int param);
    // Hex digits; anything else between them is passed over.
    void hexText(QByteArrayView bytes);
    // An escaped byte inside picture data counts as data.
    void escapedByte(unsigned char b) { data_.append(static_cast<char>(b)); }
    // \bin data; false (and nothing kept) when it would make the picture too large.
    bool binary(QByteArrayView bytes);
    // Nothing when the picture is of a kind not shown, empty, damaged or too large.
    std::optional<Image> decode() const;

private:
    enum class Blip { None, Png, Jpeg, Other } blip_ = Blip::None;
    int picw_ = 0, pich_ = 0, goalw_ = 0, goalh_ = 0, scalex_ = 100, scaley_ = 100;
    QByteArray data_;
    int nibble_ = -1;
};

// \pn (old-style paragraph numbering) and \pntext / \listtext: the text a reader without lists
// shows before a list paragraph ("1.", a bullet).
class RtfNumbering {
public:
    void beginPn();
    void pnWord(std::string_view w, int param);
    bool pnBullet() const { return pnBullet_; }
    int pnIndent() const { return pnIndent_; }

    void beginListText() { listText_.clear(); }
    void appendListText(const QString& s);
    QString takeListText();
    // Bullet characters come from symbol fonts; numbers and letters make a numbered list.
    static bool isBulletText(const QString& s);

private:
    bool pnBullet_ = false;
    int pnIndent_ = 0;
    QString listText_;
};

} // namespace qm::platform
