/*
 * Turns RTF bytes into tokens one call at a time. next() skips line ends and NUL bytes, then reads
 * a brace, a run of plain text, a control word with an optional signed parameter, a \'hh escape, a
 * \bin blob or a control symbol. Only pos_ moves, so each call resumes where the last stopped, and
 * a default token of kind End comes back once the input is used up.
 */
#include "platform/rich_text/rtf_tokenizer.h"

#include <climits>

namespace qm::platform {

namespace {

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

RtfToken RtfTokenizer::next()
{
    RtfToken t;
    const qsizetype n = d_.size();
    // Line ends and NUL bytes carry no meaning in RTF outside \bin data.
    while (pos_ < n && (d_[pos_] == '\r' || d_[pos_] == '\n' || d_[pos_] == '\0'))
        ++pos_;
    if (pos_ >= n)
        return t;

    const char c = d_[pos_];
    if (c == '{') {
        ++pos_;
        t.kind = RtfToken::Kind::GroupOpen;
        return t;
    }
    if (c == '}') {
        ++pos_;
        t.kind = RtfToken::Kind::GroupClose;
        return t;
    }
    // Text runs until a backslash, brace, line end or NUL, so one line of text can come back as
    // several Text tokens.
    if (c != '\\') {
        const qsizetype start = pos_;
        while (pos_ < n) {
            const char b = d_[pos_];
            if (b == '\\' || b == '{' || b == '}' || b == '\r' || b == '\n' || b == '\0')
                break;
            ++pos_;
        }
        t.kind = RtfToken::Kind::Text;
        t.word = d_.sliced(start, pos_ - start);
        return t;
    }

    // Backslash.
    ++pos_;
    if (pos_ >= n)
        return t; // a lone trailing backslash ends the stream
    const char s = d_[pos_];
    if (isLetter(s)) {
        const qsizetype start = pos_;
        while (pos_ < n && isLetter(d_[pos_]))
            ++pos_;
        t.kind = RtfToken::Kind::ControlWord;
        t.word = d_.sliced(start, pos_ - start);
        bool negative = false;
        // A minus counts only when a digit follows it; otherwise pos_ stays on the '-' and the
        // next call returns it as text.
        if (pos_ + 1 < n && d_[pos_] == '-' && isDigit(d_[pos_ + 1])) {
            negative = true;
            ++pos_;
        }
        if (pos_ < n && isDigit(d_[pos_])) {
            long long v = 0;
            while (pos_ < n && isDigit(d_[pos_])) {
                // Digits beyond about ten billion are consumed but ignored, so v cannot overflow
                // before it is clamped: \fs99999999999 gives INT_MAX.
                if (v < 10'000'000'000LL)
                    v = v * 10 + (d_[pos_] - '0');
                ++pos_;
            }
            if (negative)
                v = -v;
            if (v > INT_MAX)
                v = INT_MAX;
            if (v < INT_MIN)
                v = INT_MIN;
            t.hasParam = true;
            t.param = static_cast<int>(v);
        }
        if (pos_ < n && d_[pos_] == ' ')
            ++pos_; // the delimiting space belongs to the control word
        // The blob starts after the delimiting space, so \bin3 followed by a space takes the next
        // three bytes. A missing or non-positive count gives an empty blob, and a count past the
        // end is cut to what remains.
        if (t.word == "bin") {
            // Raw bytes follow; their count is the parameter.
            qsizetype len = t.hasParam && t.param > 0 ? t.param : 0;
            if (len > n - pos_)
                len = n - pos_;
            t.kind = RtfToken::Kind::Binary;
            t.word = d_.sliced(pos_, len);
            pos_ += len;
        }
        return t;
    }
    ++pos_;
    if (s == '\'') {
        t.kind = RtfToken::Kind::HexByte;
        const int hi = pos_ < n ? hexValue(d_[pos_]) : -1;
        const int lo = pos_ + 1 < n ? hexValue(d_[pos_ + 1]) : -1;
        // For example, \'e9 gives 14*16+9 = 233.
        if (hi >= 0 && lo >= 0) {
            t.byte = static_cast<unsigned char>(hi * 16 + lo);
            pos_ += 2;
        } else {
            t.badHex = true;
            // Consume only what was a hex digit so the next character is read normally.
            if (hi >= 0)
                ++pos_;
        }
        return t;
    }
    if (s == '\r' || s == '\n') {
        // A backslash before a line end is a paragraph mark.
        t.kind = RtfToken::Kind::ControlWord;
        t.word = "par";
        return t;
    }
    // Every other character, such as \\, \{ or \~, is passed on for the reader to interpret.
    t.kind = RtfToken::Kind::ControlSymbol;
    t.symbol = s;
    return t;
}

} // namespace qm::platform
