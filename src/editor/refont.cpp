#include "editor/refont.h"

#include <cmath>

namespace qm::editor {
namespace {

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

QByteArray reFont(const QByteArray& rtf, double factor)
{
    if (factor == 1.0 || !(factor > 0.0) || !std::isfinite(factor))
        return rtf;
    QByteArray out;
    out.reserve(rtf.size());
    const qsizetype n = rtf.size();
    qsizetype i = 0;
    while (i < n) {
        const char c = rtf[i];
        if (c != '\\' || i + 1 >= n || !isLetter(rtf[i + 1])) {
            // A control symbol (\\, \{, \') is copied whole so its second character is not
            // taken for the start of a control word.
            out += c;
            if (c == '\\' && i + 1 < n) {
                out += rtf[i + 1];
                ++i;
            }
            ++i;
            continue;
        }
        qsizetype end = i + 1;
        while (end < n && isLetter(rtf[end]))
            ++end;
        const QByteArray word = rtf.mid(i + 1, end - i - 1);
        out += rtf.mid(i, end - i);
        i = end;
        const bool scaled = word == "fs" || word == "li" || word == "ri" || word == "fi";
        const bool picture = word == "picwgoal" || word == "pichgoal";
        if (!scaled && !picture)
            continue;
        qsizetype at = i;
        bool negative = false;
        if (word == "fi" && at < n && rtf[at] == '-') {
            negative = true;
            ++at;
        }
        qsizetype digitsEnd = at;
        while (digitsEnd < n && isDigit(rtf[digitsEnd]))
            ++digitsEnd;
        if (digitsEnd == at)
            continue; // no number: not one of ours (a negative \li stays too)
        const QByteArray digits = rtf.mid(at, digitsEnd - at);
        // The small allowance keeps 612 / 0.85 at 720 rather than 719.
        const double value = std::floor(factor * digits.toDouble() + 1e-7);
        QByteArray number = QByteArray::number(static_cast<qlonglong>(value));
        if (picture && number.size() < digits.size())
            number = QByteArray(digits.size() - number.size(), '0') + number;
        if (negative)
            out += '-';
        out += number;
        i = digitsEnd;
    }
    return out;
}

} // namespace qm::editor
