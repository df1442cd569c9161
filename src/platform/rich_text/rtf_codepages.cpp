/*
 * Turns the bytes of RTF text runs into UTF-16 through iconv. A single-byte code page is converted
 * once into a 256-entry table, which is cached per object in tables_ under its code page number.
 * Multi-byte code pages (the CJK pages and UTF-8) open an iconv descriptor on each decode call and
 * convert the whole run at once. codePageForCharset maps \fcharset numbers to Windows code pages,
 * with the document's ANSI page as the default. A multi-byte page that iconv cannot open is
 * decoded as 1252; if no table can be built at all, each byte becomes the character of the same
 * value.
 */
#include "platform/rich_text/rtf_codepages.h"

#include <iconv.h>

#include <cerrno>
#include <string>
#include <vector>

namespace qm::platform {

namespace {

// A few code pages need iconv's own names. Any other is tried as "CP" followed by the number, so
// 1251 gives "CP1251".
std::string iconvName(int codePage)
{
    switch (codePage) {
    case 10000:
        return "MACINTOSH";
    case 20127:
        return "ASCII";
    case 28591:
        return "ISO-8859-1";
    case 65001:
        return "UTF-8";
    default:
        return "CP" + std::to_string(codePage);
    }
}

class Iconv {
public:
    // The converter always writes UTF-16LE, and its output is read back as char16_t units.
    explicit Iconv(int codePage) : cd_(iconv_open("UTF-16LE", iconvName(codePage).c_str())) {}
    ~Iconv()
    {
        if (ok())
            iconv_close(cd_);
    }
    Iconv(const Iconv&) = delete;
    Iconv& operator=(const Iconv&) = delete;
    // iconv_open signals failure with (iconv_t)-1, so the destructor closes only a descriptor that
    // actually opened.
    bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
    iconv_t get() const { return cd_; }

private:
    iconv_t cd_;
};

} // namespace

bool RtfCodePages::isSingleByte(int codePage)
{
    switch (codePage) {
    // These pages can use more than one byte per character, so they cannot be decoded through a
    // 256-entry table.
    case 932: case 936: case 949: case 950: case 1361: case 65001:
        return false;
    default:
        return true;
    }
}

int RtfCodePages::codePageForCharset(int charset, int ansiCodePage)
{
    switch (charset) {
    case 77: return 10000;  // Mac Roman
    case 128: return 932;   // Shift-JIS
    case 129: return 949;
    case 134: return 936;
    case 136: return 950;
    case 161: return 1253;
    case 162: return 1254;
    case 163: return 1258;
    case 177: return 1255;
    case 178: return 1256;
    case 186: return 1257;
    case 204: return 1251;
    case 222: return 874;
    case 238: return 1250;
    case 254: return 437;
    case 255: return 850;   // OEM
    default: return ansiCodePage;
    }
}

const RtfCodePages::Table* RtfCodePages::table(int codePage)
{
    auto it = tables_.find(codePage);
    if (it != tables_.end())
        return &it->second;
    Iconv cv(codePage);
    if (!cv.ok())
        return nullptr;
    Table t{};
    // Each byte is converted on its own, and the conversion state is reset before each one, so no
    // byte's result depends on the byte before it.
    for (int b = 0; b < 256; ++b) {
        char in = static_cast<char>(b);
        char16_t out[4] = {};
        char* inp = &in;
        size_t inLeft = 1;
        char* outp = reinterpret_cast<char*>(out);
        size_t outLeft = sizeof(out);
        iconv(cv.get(), nullptr, nullptr, nullptr, nullptr);
        const size_t r = iconv(cv.get(), &inp, &inLeft, &outp, &outLeft);
        // Bytes a code page leaves undefined keep their own value, as Windows does.
        t[b] = (r == static_cast<size_t>(-1) || outLeft == sizeof(out)) ? char16_t(b) : out[0];
    }
    return &tables_.emplace(codePage, t).first->second;
}

QString RtfCodePages::decode(int codePage, QByteArrayView bytes)
{
    QString s;
    if (bytes.isEmpty())
        return s;
    if (!isSingleByte(codePage)) {
        Iconv cv(codePage);
        if (cv.ok()) {
            // The output buffer holds two UTF-16 units per input byte plus slack. An E2BIG error
            // still ends the loop, keeping whatever was converted up to that point.
            std::vector<char16_t> out(static_cast<size_t>(bytes.size()) * 2 + 4);
            char* inp = const_cast<char*>(bytes.data());
            size_t inLeft = static_cast<size_t>(bytes.size());
            char* outp = reinterpret_cast<char*>(out.data());
            size_t outLeft = out.size() * sizeof(char16_t);
            while (inLeft > 0) {
                const size_t r = iconv(cv.get(), &inp, &inLeft, &outp, &outLeft);
                // A result other than -1 means all input was converted.
                if (r != static_cast<size_t>(-1))
                    break;
                if (errno == E2BIG)
                    break;
                // Invalid or truncated sequence: one replacement character, then go on.
                ++inp;
                --inLeft;
                if (outLeft >= sizeof(char16_t)) {
                    *reinterpret_cast<char16_t*>(outp) = u'\uFFFD';
                    outp += sizeof(char16_t);
                    outLeft -= sizeof(char16_t);
                }
            }
            // The number of units written is the buffer's capacity minus the bytes still free,
            // counted in char16_t.
            const size_t units = (out.size() * sizeof(char16_t) - outLeft) / sizeof(char16_t);
            return QString(reinterpret_cast<const QChar*>(out.data()), static_cast<qsizetype>(units));
        }
        // A multi-byte page that iconv cannot open is decoded as Windows-1252 by the table path
        // below.
        codePage = 1252;
    }
    const Table* t = table(codePage);
    // t stays null only when even the 1252 table cannot be built. Each byte then maps to the
    // character with the same value.
    if (!t)
        t = table(1252);
    s.resize(bytes.size());
    QChar* out = s.data();
    for (qsizetype i = 0; i < bytes.size(); ++i)
        out[i] = t ? QChar((*t)[static_cast<unsigned char>(bytes[i])]) : QChar(static_cast<unsigned char>(bytes[i]));
    return s;
}

} // namespace qm::platform
