#include "documents/page_trailer.h"

#include <cmath>

namespace qm::documents {

namespace {

QByteArray field(int value)
{
    QByteArray f = QByteArray::number(std::abs(value));
    while (f.size() < 6)
        f.append(' ');
    return f;
}

// A field as a number: spaces around it ignored, rounded; text that is no number reads as 0.
int number(const QByteArray& text)
{
    bool ok = false;
    const double d = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(d) || std::abs(d) > 1e9)
        return 0;
    return static_cast<int>(std::nearbyint(d));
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

std::optional<TrailerPage> readTrailer(const QByteArray& file)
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
    TrailerPage p;
    p.pageW = number(t.mid(0, 6));
    p.pageH = number(t.mid(6, 6));
    p.margeL = number(t.mid(12, 6));
    p.margeR = number(t.mid(18, 6));
    p.margeT = number(t.mid(24, 6));
    p.margeB = number(t.mid(30, 6));
    const char c = hasCode && t.size() > 36 ? t.at(36) : '0';
    p.code = (c >= '0' && c <= '7') ? c - '0' : 0;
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
