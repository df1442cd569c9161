// Draws the word pictures: each line of the list "word<TAB>code points" becomes the emoji those
// code points spell, from the colour emoji font, on a white card the size of a panel slot
// (drawn at twice full size so it stays clear when stretched), enciphered into <Gra>/word.qms.
// With --sheet, also a contact sheet of every card with its word under it, for checking by eye.
//
//   qm-word-pictures <pictures.tsv> <Gra folder> [--sheet sheet.png]
#include "spelling/data_cipher.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTextStream>

#include <cstdio>
#include <vector>

namespace {

// The contact sheet halves these, giving 202 by 125 pixel cells.
constexpr int kCardW = 404;
constexpr int kCardH = 250;

// word becomes the file name <word>.qms and the label on the sheet; emoji holds the decoded
// characters.
struct Entry {
    QString word;
    QString emoji;
};

// "1F415" or "1F468 200D 1F373": the code points of one emoji.
QString fromCodePoints(const QString& field, bool* ok)
{
    // Each space-separated hex field adds one code point, so "1F468 200D 1F373" appends three. Any
    // non-hex, zero or above 0x10FFFF field empties the whole result. A field of only spaces also
    // ends with ok false.
    QString out;
    *ok = true;
    for (const QString& part : field.split(u' ', Qt::SkipEmptyParts)) {
        bool valid = false;
        const uint cp = part.toUInt(&valid, 16);
        if (!valid || cp == 0 || cp > 0x10FFFF) {
            *ok = false;
            return {};
        }
        const char32_t c = cp;
        out += QString::fromUcs4(&c, 1);
    }
    *ok = !out.isEmpty();
    return out;
}

QImage card(const QString& emoji, const QString& family)
{
    QImage img(kCardW, kCardH, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // The colour font has one bitmap size; draw it there and scale the result.
    QFont f(family);
    f.setPixelSize(109);
    // The glyph is drawn at 109 px into a transparent 160 by 160 square, then scaled onto the
    // card.
    QImage glyph(160, 160, QImage::Format_ARGB32_Premultiplied);
    glyph.fill(Qt::transparent);
    {
        QPainter g(&glyph);
        g.setFont(f);
        g.drawText(glyph.rect(), Qt::AlignCenter, emoji);
    }
    // side is 250 - 30 = 220, placed at x = (404 - 220) / 2 = 92 and y = 15, leaving 15 px above
    // and below.
    const int side = kCardH - 30;
    p.drawImage(QRect((kCardW - side) / 2, 15, side, side), glyph);
    return img;
}

bool writeCard(const QString& folder, const QString& word, const QImage& image)
{
    // The card is encoded to PNG in memory, and those bytes are enciphered into folder/word.qms.
    // Either step failing returns false.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        return false;
    return qm::spelling::writeEncipheredFile(
        (folder + u'/' + word + QStringLiteral(".qms")).toStdString(),
        std::string(png.constData(), static_cast<std::size_t>(png.size())));
}

QImage sheet(const std::vector<Entry>& entries, const std::vector<QImage>& cards)
{
    constexpr int columns = 10;
    constexpr int w = kCardW / 2;
    // Each cell is half a card plus a 24 px label strip.
    constexpr int h = kCardH / 2 + 24;
    // Rounds up, so 61 cards take 7 rows. The image gets at least one row, so it is never empty.
    const int rows = (static_cast<int>(cards.size()) + columns - 1) / columns;
    QImage img(columns * w, std::max(rows, 1) * h, QImage::Format_RGB32);
    img.fill(QColor(200, 200, 200));
    QPainter p(&img);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(18);
    f.setBold(true);
    p.setFont(f);
    for (std::size_t i = 0; i < cards.size(); ++i) {
        const int x = static_cast<int>(i % columns) * w;
        const int y = static_cast<int>(i / columns) * h;
        // Shrunk to 200 by 123 so a 1 px grey border separates cells.
        p.drawImage(QRect(x + 1, y + 1, w - 2, kCardH / 2 - 2), cards[i]);
        p.fillRect(QRect(x + 1, y + kCardH / 2, w - 2, 23), Qt::white);
        p.drawText(QRect(x, y + kCardH / 2, w, 24), Qt::AlignCenter, entries[i].word);
    }
    return img;
}

} // namespace

int main(int argc, char** argv)
{
    // Offscreen is only the default, so drawing works without a display; a platform the caller
    // sets is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    // args includes the program name, so a plain run has 3 entries and a sheet run has 5 with
    // --sheet at index 3.
    if (args.size() != 3 && !(args.size() == 5 && args[3] == QStringLiteral("--sheet"))) {
        std::fprintf(stderr,
                     "usage: qm-word-pictures <pictures.tsv> <Gra folder> [--sheet sheet.png]\n");
        return 2;
    }
    const QString family = QStringLiteral("Noto Color Emoji");
    if (!QFontDatabase::families().contains(family)) {
        std::fprintf(stderr, "qm-word-pictures: the font Noto Color Emoji is not installed\n");
        return 1;
    }
    QFile list(args[1]);
    if (!list.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "qm-word-pictures: cannot read %s\n", qPrintable(args[1]));
        return 1;
    }
    std::vector<Entry> entries;
    QTextStream in(&list);
    int lineNumber = 0;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        ++lineNumber;
        // Only a '#' in the first column marks a comment.
        if (line.trimmed().isEmpty() || line.startsWith(u'#'))
            continue;
        const QStringList fields = line.split(u'\t');
        bool ok = false;
        // A line with no tab leaves ok false and is reported. Fields after the second are ignored.
        const QString emoji = fields.size() >= 2 ? fromCodePoints(fields[1], &ok) : QString();
        const QString word = fields.value(0).trimmed();
        // A '/' is refused because the word becomes a file name inside the folder.
        if (!ok || word.isEmpty() || word.contains(u'/')) {
            std::fprintf(stderr, "qm-word-pictures: line %d skipped: %s\n", lineNumber,
                         qPrintable(line));
            continue;
        }
        entries.push_back({word, emoji});
    }
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(args[2])) {
        std::fprintf(stderr, "qm-word-pictures: cannot create %s\n", qPrintable(args[2]));
        return 1;
    }
    // Cards are kept for the sheet. The first failed write stops with exit code 1, and files
    // written before it stay.
    std::vector<QImage> cards;
    for (const Entry& e : entries) {
        cards.push_back(card(e.emoji, family));
        if (!writeCard(args[2], e.word, cards.back())) {
            std::fprintf(stderr, "qm-word-pictures: could not write %s\n", qPrintable(e.word));
            return 1;
        }
    }
    if (args.size() == 5) {
        // A name with "%1" gets pages of 60 cards, small enough to look at one by one.
        const bool paged = args[4].contains(QStringLiteral("%1"));
        // 130 entries with paging give pages of 60, 60 and 10. Without paging, one page holds
        // everything.
        const std::size_t perPage = paged ? 60 : std::max<std::size_t>(entries.size(), 1);
        // The bound of at least 1 runs the loop once on an empty list, writing one blank sheet.
        for (std::size_t first = 0, page = 1; first < std::max<std::size_t>(entries.size(), 1);
             first += perPage, ++page) {
            const std::size_t last = std::min(entries.size(), first + perPage);
            const std::vector<Entry> someEntries(entries.begin() + long(first),
                                                 entries.begin() + long(last));
            const std::vector<QImage> someCards(cards.begin() + long(first),
                                                cards.begin() + long(last));
            // arg puts the page number in place of %1, so "sheet-%1.png" becomes "sheet-2.png" for
            // the second page.
            const QString name = paged ? args[4].arg(page) : args[4];
            if (!sheet(someEntries, someCards).save(name)) {
                std::fprintf(stderr, "qm-word-pictures: could not write %s\n", qPrintable(name));
                return 1;
            }
        }
    }
    return 0;
}
