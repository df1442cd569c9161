#pragma once

#include <QByteArrayView>
#include <QString>

#include <array>
#include <map>

namespace qm::platform {

// Decodes the bytes of an RTF text run by its Windows code page. Single-byte code pages are
// turned into tables once per object (through iconv); others are decoded by iconv directly.
// Unknown code pages fall back to Windows-1252.
class RtfCodePages {
public:
    QString decode(int codePage, QByteArrayView bytes);

    // The code page that a \fcharsetN font uses; charset 0 (ANSI) and unknown ones give
    // the document's \ansicpgN.
    static int codePageForCharset(int charset, int ansiCodePage);

private:
    using Table = std::array<char16_t, 256>;
    const Table* table(int codePage);
    static bool isSingleByte(int codePage);

    std::map<int, Table> tables_;
};

} // namespace qm::platform
