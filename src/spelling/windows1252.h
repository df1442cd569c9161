#pragma once

// Windows-1252 text helpers for the spelling engine. The engine keeps every text as
// Windows-1252 bytes, one character per byte; these are the one definition of case for
// that code page, so every search that "ignores case" folds the same way.

#include <string>
#include <string_view>

namespace qm::spelling {

// Lower-case form of one Windows-1252 byte: A-Z, the Latin-1 capitals (not the multiplication
// sign) and the three capitals of the 0x80 row (S caron, OE, Z caron) and Y diaeresis.
char lowerCase1252(char c);
// Upper-case form of one byte (the inverse of lowerCase1252; sharp s and y diaeresis
// in the Latin-1 row keep their form except y diaeresis, which has a capital at 0x9F).
char upperCase1252(char c);

std::string toLower1252(std::string_view text);
bool isUpper1252(char c); // the byte equals its own upper-case form

// The byte folded for comparisons that ignore case (its lower-case form).
inline char foldCase1252(char c) { return lowerCase1252(c); }

// Text comparison ignoring case: equal after folding every byte.
bool equalIgnoringCase1252(std::string_view a, std::string_view b);

// UTF-8 to Windows-1252. Characters that have no Windows-1252 form become `unmappable`;
// bytes that are not valid UTF-8 are taken as Windows-1252 bytes already (legacy files).
// `ok` (when given) is set false when any character was unmappable.
std::string utf8ToWindows1252(std::string_view utf8, char unmappable = '\x7f', bool* ok = nullptr);
std::string windows1252ToUtf8(std::string_view text);

} // namespace qm::spelling
