/*
 * Converts between QString and Windows-1252 bytes, one character to one byte. Only bytes
 * 0x80..0x9F differ from Latin-1, so only they go through the table. Encoding searches the same
 * table in reverse, and any character not found becomes the replacement byte.
 */
#include "platform/text_codec.h"

#include <array>

namespace qm::platform {

namespace text_codec {

namespace {

// 0x80..0x9F of Windows-1252; the five undefined positions keep their C1 control code.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

} // namespace

char16_t cp1252Char(unsigned char byte)
{
    // Other bytes are their own code point: 0x41 gives U+0041 and 0xE9 gives U+00E9.
    if (byte >= 0x80 && byte <= 0x9F)
        return kHigh[byte - 0x80];
    return byte;
}

int cp1252Byte(char32_t ch)
{
    // A code point in 0x80..0x9F falls through to the table search, so it is encoded only where
    // the table keeps that C1 code.
    if (ch < 0x80 || (ch >= 0xA0 && ch <= 0xFF))
        return static_cast<int>(ch);
    for (size_t i = 0; i < kHigh.size(); ++i) {
        if (kHigh[i] == ch)
            return static_cast<int>(0x80 + i);
    }
    return -1;
}

std::string toCp1252(const QString& text, char replacement, bool* ok)
{
    std::string out;
    // The UTF-16 length is an upper bound, because each character or surrogate pair yields exactly
    // one byte.
    out.reserve(static_cast<size_t>(text.size()));
    bool allOk = true;
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t ch = text.at(i).unicode();
        // A surrogate pair becomes one code point and so one replacement byte; a lone surrogate is
        // looked up as it is and is replaced.
        if (QChar::isHighSurrogate(ch) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            ch = QChar::surrogateToUcs4(text.at(i).unicode(), text.at(i + 1).unicode());
            ++i;
        }
        const int b = cp1252Byte(ch);
        if (b < 0) {
            out.push_back(replacement);
            allOk = false;
        } else {
            out.push_back(static_cast<char>(b));
        }
    }
    if (ok)
        *ok = allOk;
    return out;
}

QString fromCp1252(const char* data, qsizetype size)
{
    QString out;
    // Exactly one QChar per byte, so the string's length equals size.
    out.resize(size);
    QChar* dst = out.data();
    for (qsizetype i = 0; i < size; ++i)
        dst[i] = QChar(cp1252Char(static_cast<unsigned char>(data[i])));
    return out;
}

QString fromCp1252(const std::string& bytes)
{
    return fromCp1252(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

} // namespace text_codec

} // namespace qm::platform
