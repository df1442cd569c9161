#pragma once

#include <QString>

#include <string>

namespace qm::platform {

// The spelling engine works on Windows-1252 bytes, one character a byte. These convert at the
// boundary between the engine and the rest of the program.
namespace text_codec {

// Characters that Windows-1252 cannot hold become replacement (default '?'), so that they never
// match a dictionary word. ok, when given, is set false if any character was replaced.
std::string toCp1252(const QString& text, char replacement = '?', bool* ok = nullptr);

QString fromCp1252(const std::string& bytes);
QString fromCp1252(const char* data, qsizetype size);

// The Windows-1252 byte for one Unicode character, or -1 when it has none.
int cp1252Byte(char32_t ch);
// The Unicode character of one Windows-1252 byte (undefined bytes map to the C1 control).
char16_t cp1252Char(unsigned char byte);

} // namespace text_codec

} // namespace qm::platform
