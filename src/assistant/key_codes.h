#pragma once

#include <QString>
#include <Qt>

// Keys as the checker's rules name them: the Windows virtual-key numbers the rules were made
// for, mapped from Qt's keys, and which keys end a word.
namespace qm::assistant::keys {

inline constexpr int Back = 8;
inline constexpr int Tab = 9;
inline constexpr int Enter = 13;
inline constexpr int Escape = 27;
inline constexpr int Space = 32;
inline constexpr int PageUp = 33;
inline constexpr int PageDown = 34;
inline constexpr int End = 35;
inline constexpr int Home = 36;
inline constexpr int Left = 37;
inline constexpr int Up = 38;
inline constexpr int Right = 39;
inline constexpr int Down = 40;
inline constexpr int Delete = 46;

// The virtual-key number of a Qt key on a British keyboard (0 when it has none). The text of
// the key decides between keys that Qt names by their shifted character.
int virtualKey(int qtKey, const QString& text);

// True for the keys whose release checks the word before the caret: Enter, Space and the
// punctuation keys ; = , - . / with their shifted forms, and Shift+1 ("!"). An apostrophe
// does not end a word.
bool endsWord(int qtKey, const QString& text);

bool isArrow(int vk);
// Keys that only move the caret or the view.
bool isNavigation(int qtKey);
// The What Now? key of the suggestions panel: "?", or the same key unshifted ("/" on most
// keyboards), so a child need not hold Shift.
bool isWhatNowKey(int qtKey, const QString& text);
bool isModifierOnly(int qtKey);

// The characters that mark a word boundary for caret moves by the arrow keys.
bool isBoundary(QChar c);

} // namespace qm::assistant::keys
