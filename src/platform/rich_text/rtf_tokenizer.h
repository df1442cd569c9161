#pragma once

#include <QByteArrayView>

namespace qm::platform {

// One lexical unit of an RTF stream. Views point into the tokenizer's input, which must
// outlive the token.
struct RtfToken {
    enum class Kind { GroupOpen, GroupClose, ControlWord, ControlSymbol, Text, HexByte, Binary, End };

    Kind kind = Kind::End;
    QByteArrayView word;   // ControlWord: its letters. Text: the bytes. Binary: the blob.
    bool hasParam = false; // ControlWord: a numeric parameter followed the letters
    int param = 0;         // saturated to the int range
    char symbol = 0;       // ControlSymbol: the character after the backslash
    unsigned char byte = 0; // HexByte: the value of \'hh
    bool badHex = false;   // HexByte: the two characters were not both hex digits
};

// Splits RTF bytes into tokens. Never reads past the end of its input: a truncated
// control word, hex escape or \bin blob simply ends early.
class RtfTokenizer {
public:
    explicit RtfTokenizer(QByteArrayView data) : d_(data) {}

    RtfToken next();
    qsizetype position() const { return pos_; }

private:
    QByteArrayView d_;
    qsizetype pos_ = 0;
};

} // namespace qm::platform
