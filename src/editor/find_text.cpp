#include "editor/find_text.h"

#include "platform/rich_text/marking_colours.h"

#include <QTextCursor>
#include <QTextDocument>

#include <optional>
#include <utility>
#include <vector>

namespace qm::editor {
namespace {

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

Qt::CaseSensitivity caseOf(int options)
{
    return (options & FindMatchCase) ? Qt::CaseSensitive : Qt::CaseInsensitive;
}

// The first match at or after start; `before` stands for the character before `start` when a
// match begins right there (the end of a replacement not in `text`).
int findFrom(QStringView text, QStringView what, qsizetype start, int options,
             std::optional<QChar> before)
{
    if (what.isEmpty() || start < 0 || start > text.size())
        return -1;
    const Qt::CaseSensitivity cs = caseOf(options);
    for (qsizetype p = text.indexOf(what, start, cs); p >= 0; p = text.indexOf(what, p + 1, cs)) {
        if (options & FindWholeWord) {
            const std::optional<QChar> b =
                p > start || p == 0 ? (p > 0 ? std::optional(text[p - 1]) : std::nullopt) : before;
            const qsizetype end = p + what.size();
            if ((b && isWordChar(*b)) || (end < text.size() && isWordChar(text[end])))
                continue;
        }
        return static_cast<int>(p);
    }
    return -1;
}

QTextCharFormat formatOf(const QTextDocument& doc, int position)
{
    QTextCursor c(const_cast<QTextDocument*>(&doc));
    c.setPosition(position);
    c.setPosition(position + 1, QTextCursor::KeepAnchor);
    return c.charFormat();
}

// Text the spelling checker has marked: its colour is one of the four.
bool isMarked(const QTextCharFormat& f)
{
    return f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush &&
           platform::isMarkingColour(f.foreground().color());
}

// The look of the text next to [start, start + length) that new text may take: just after it,
// else just before it, in the same paragraph and not itself marked.
std::optional<QTextCharFormat> lookAround(const QTextDocument& doc, int start, int length)
{
    for (const int at : {start + length, start - 1}) {
        if (at < 0 || at >= doc.characterCount() - 1 ||
            doc.characterAt(at) == QChar(QChar::ParagraphSeparator))
            continue;
        const QTextCharFormat f = formatOf(doc, at);
        if (!isMarked(f))
            return f;
    }
    return std::nullopt;
}

// The replacement keeps the look of the found text's first character, but never the checker's
// marking: marked text gives way to the colour, underline and strike-through of the text
// around it, so the new word neither looks marked nor keeps a colour near a marking's.
QTextCharFormat replacementFormat(const QTextDocument& doc, int start, int length)
{
    QTextCharFormat f = formatOf(doc, start);
    if (isMarked(f)) {
        const std::optional<QTextCharFormat> around = lookAround(doc, start, length);
        if (around && around->hasProperty(QTextFormat::ForegroundBrush))
            f.setForeground(around->foreground());
        else
            f.clearForeground();
        f.setFontUnderline(around && around->fontUnderline());
        f.setFontStrikeOut(around && around->fontStrikeOut());
    }
    return f;
}

void replaceAt(QTextCursor& c, const QTextDocument& doc, int start, int length, const QString& with)
{
    const QTextCharFormat f = replacementFormat(doc, start, length);
    c.setPosition(start);
    c.setPosition(start + length, QTextCursor::KeepAnchor);
    if (with.isEmpty())
        c.removeSelectedText();
    else
        c.insertText(with, f);
}

} // namespace

QString documentText(const QTextDocument& doc)
{
    QString t = doc.toRawText();
    t.replace(QChar(QChar::ParagraphSeparator), u'\n');
    return t;
}

int findIn(QStringView text, QStringView what, int start, int options)
{
    const qsizetype s = std::max(start, 0);
    return findFrom(text, what, s, options, s > 0 ? std::optional(text[s - 1]) : std::nullopt);
}

bool isMatch(QStringView selected, QStringView what, int options)
{
    return !what.isEmpty() && selected.compare(what, caseOf(options)) == 0;
}

int replaceAll(QTextDocument& doc, const QString& what, const QString& with, int options)
{
    if (what.isEmpty())
        return 0;
    // Find every match first, as the one-at-a-time loop would: the text after the read
    // position is still the original, and the character before it is the end of what was
    // put in last.
    const QString text = documentText(doc);
    std::vector<int> matches;
    qsizetype pos = 0;
    std::optional<QChar> before;
    for (;;) {
        const int p = findFrom(text, what, pos, options, before);
        if (p < 0)
            break;
        matches.push_back(p);
        const std::optional<QChar> charBefore =
            p > pos ? std::optional(text[p - 1]) : (p == 0 ? std::nullopt : before);
        before = with.isEmpty() ? charBefore : std::optional(with.back());
        pos = p + what.size();
    }
    if (matches.empty())
        return 0;
    // From the last to the first, so earlier offsets stay true.
    QTextCursor c(&doc);
    c.beginEditBlock();
    for (auto it = matches.rbegin(); it != matches.rend(); ++it)
        replaceAt(c, doc, *it, static_cast<int>(what.size()), with);
    c.endEditBlock();
    return static_cast<int>(matches.size());
}

void replaceOne(QTextDocument& doc, int start, int length, const QString& with)
{
    QTextCursor c(&doc);
    c.beginEditBlock();
    replaceAt(c, doc, start, length, with);
    c.endEditBlock();
}

} // namespace qm::editor
