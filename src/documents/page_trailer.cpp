#include "documents/page_trailer.h"

#include "documents/documents_log.h"
#include "printing/paginator.h"

#include <QStringList>

#include <cmath>

namespace qm::documents {

namespace {

using printing::kLargestPageTwips;
using printing::kSmallestPageTwips;

QByteArray field(int value)
{
    QByteArray f = QByteArray::number(std::abs(value));
    while (f.size() < 6)
        f.append(' ');
    return f;
}

// A field as a whole number of twips: spaces around it ignored, rounded; nothing for text that
// is no number, or a number no page measure comes near.
std::optional<int> number(const QByteArray& text)
{
    bool ok = false;
    const double d = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(d) || std::abs(d) > 1e9)
        return std::nullopt;
    return static_cast<int>(std::nearbyint(d));
}

bool sideFits(int twips)
{
    return twips >= kSmallestPageTwips && twips <= kLargestPageTwips;
}

// Two margins of a side leave at least a centimetre of writing between them.
bool marginsFit(int a, int b, int side)
{
    return a >= 0 && b >= 0 && qint64(a) + b <= qint64(side) - kSmallestPageTwips;
}

bool isPage(const TrailerPage& p)
{
    return sideFits(p.pageW) && sideFits(p.pageH) && marginsFit(p.margeL, p.margeR, p.pageW) &&
           marginsFit(p.margeT, p.margeB, p.pageH) && p.code >= 0 && p.code <= 7;
}

// One side's two margins: each one read, or the default's; a pair that leaves no room takes
// the defaults' pair, or none at all when even those do not fit this page.
void takeMargins(std::optional<int> a, std::optional<int> b, int side, int defaultA, int defaultB,
                 int& outA, int& outB, QStringList& replaced, const char* nameA, const char* nameB)
{
    const auto one = [&](std::optional<int> v, int fallback, const char* name) {
        if (v && *v >= 0 && *v <= side - kSmallestPageTwips)
            return *v;
        replaced << QLatin1String(name);
        return fallback;
    };
    outA = one(a, defaultA, nameA);
    outB = one(b, defaultB, nameB);
    if (marginsFit(outA, outB, side))
        return;
    replaced << QLatin1String(nameA) + QLatin1String(" and ") + QLatin1String(nameB);
    const bool defaultsFit = marginsFit(defaultA, defaultB, side);
    outA = defaultsFit ? defaultA : 0;
    outB = defaultsFit ? defaultB : 0;
}

} // namespace

QByteArray buildTrailer(int pageW, int pageH, int margeL, int margeR, int margeT, int margeB,
                        std::optional<int> code)
{
    QByteArray t(2, '\0');
    for (int v : {pageW, pageH, margeL, margeR, margeT, margeB})
        t += field(v);
    if (code)
        t += QByteArray::number(*code);
    t += "QMF\r\n";
    return t;
}

std::optional<TrailerPage> readTrailer(const QByteArray& file, const TrailerPage& defaults)
{
    if (file.size() <= 43)
        return std::nullopt;
    // Normally the 40 characters that start 42 bytes before the end, right after the two zero
    // bytes. A line written before any page-size code was used is one character shorter: read
    // it from its own zero bytes, so its numbers are not shifted by one.
    const qsizetype n = file.size();
    qsizetype start = n - 42;
    bool hasCode = true;
    if (file.endsWith("QMF\r\n") && !(file.at(n - 44) == '\0' && file.at(n - 43) == '\0') &&
        file.at(n - 43) == '\0' && file.at(n - 42) == '\0') {
        start = n - 41;
        hasCode = false;
    }
    const QByteArray t = file.mid(start, 40);
    const TrailerPage d = isPage(defaults) ? defaults : kA4Page;
    QStringList replaced;
    TrailerPage p;
    const auto side = [&](const QByteArray& text, int fallback, const char* name) {
        const std::optional<int> v = number(text);
        if (v && sideFits(*v))
            return *v;
        replaced << QLatin1String(name);
        return fallback;
    };
    p.pageW = side(t.mid(0, 6), d.pageW, "width");
    p.pageH = side(t.mid(6, 6), d.pageH, "height");
    takeMargins(number(t.mid(12, 6)), number(t.mid(18, 6)), p.pageW, d.margeL, d.margeR, p.margeL,
                p.margeR, replaced, "left margin", "right margin");
    takeMargins(number(t.mid(24, 6)), number(t.mid(30, 6)), p.pageH, d.margeT, d.margeB, p.margeT,
                p.margeB, replaced, "top margin", "lower margin");
    const char c = hasCode && t.size() > 36 ? t.at(36) : '0';
    if (c >= '0' && c <= '7') {
        p.code = c - '0';
    } else {
        p.code = d.code;
        replaced << QStringLiteral("page size");
    }
    if (!replaced.isEmpty())
        qCInfo(lcDocuments).noquote()
            << "the page at the end of the file holds what no page can take; read as the default:"
            << replaced.join(QLatin1String(", "));
    return p;
}

QByteArray contentWithoutTrailer(const QByteArray& file)
{
    // The trailer starts at its two zero bytes; numbers longer than six digits make it longer,
    // so look for the last pair of zero bytes before "QMF".
    if (!file.endsWith("QMF\r\n") && !file.endsWith("QMF"))
        return file;
    const qsizetype start = file.lastIndexOf(QByteArray(2, '\0'));
    if (start < 0)
        return file;
    return file.left(start);
}

} // namespace qm::documents
