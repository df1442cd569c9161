/*
 * Turns Qt key codes, with the key's text, into Windows virtual-key numbers for a British layout,
 * and sorts keys and characters into the groups the checker asks about: word-ending keys, arrows,
 * caret-moving keys, modifiers, the What Now? key and word-boundary characters. endsWord tests
 * ranges of virtualKey's numbers, and isBoundary tests the same kind of ranges on a character's
 * Windows-1252 byte.
 */
#include "assistant/key_codes.h"

#include "platform/text_codec.h"

namespace text_codec = qm::platform::text_codec;

namespace qm::assistant::keys {

int virtualKey(int qtKey, const QString& text)
{
    // Named keys come first; digits and letters then follow by offset within Qt's contiguous
    // ranges, so Qt::Key_C gives 65 + 2 = 67.
    switch (qtKey) {
        case Qt::Key_Backspace: return Back;
        case Qt::Key_Tab: return Tab;
        case Qt::Key_Return:
        case Qt::Key_Enter: return Enter;
        case Qt::Key_Shift: return 16;
        case Qt::Key_Control: return 17;
        case Qt::Key_Alt: return 18;
        case Qt::Key_Escape: return Escape;
        case Qt::Key_Space: return Space;
        case Qt::Key_PageUp: return PageUp;
        case Qt::Key_PageDown: return PageDown;
        case Qt::Key_End: return End;
        case Qt::Key_Home: return Home;
        case Qt::Key_Left: return Left;
        case Qt::Key_Up: return Up;
        case Qt::Key_Right: return Right;
        case Qt::Key_Down: return Down;
        case Qt::Key_Delete: return Delete;
        case Qt::Key_F1: return 112;
        case Qt::Key_F3: return 114;
        default: break;
    }
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return 48 + (qtKey - Qt::Key_0);
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return 65 + (qtKey - Qt::Key_A);
    // Qt numbers the printable ASCII keys by their character.
    const QChar c =
        !text.isEmpty() ? text[0] : (qtKey > 0x20 && qtKey < 0x100 ? QChar(qtKey) : QChar());
    switch (c.unicode()) {
        case '!': return 49;
        case '"': return 50;
        case 0xA3: return 51; // pound sign
        case '$': return 52;
        case '%': return 53;
        case '^': return 54;
        case '&': return 55;
        case '*': return 56;
        case '(': return 57;
        case ')': return 48;
        case ';':
        case ':': return 186;
        case '=':
        case '+': return 187;
        case ',':
        case '<': return 188;
        case '-':
        case '_': return 189;
        case '.':
        case '>': return 190;
        case '/':
        case '?': return 191;
        case '\'':
        case '@': return 192;
        case '[':
        case '{': return 219;
        case '\\':
        case '|': return 220;
        case ']':
        case '}': return 221;
        case '#':
        case '~': return 222;
        case '`': return 223;
        default: return 0;
    }
}

bool endsWord(int qtKey, const QString& text)
{
    const int vk = virtualKey(qtKey, text);
    // A semicolon maps to 186 and falls in the last range, so it ends a word; the apostrophe's 192
    // lies above every range, so it does not.
    if (vk == Enter || vk == Space)
        return true;
    if ((vk >= 58 && vk <= 64) || (vk >= 130 && vk <= 144) || (vk >= 147 && vk <= 191))
        return true;
    // "!" gives 49, which is inside none of the ranges, so it is tested on its own.
    return text == QStringLiteral("!") || qtKey == Qt::Key_Exclam;
}

bool isArrow(int vk)
{
    // The four arrow numbers are consecutive, 37 to 40.
    return vk >= Left && vk <= Down;
}

bool isNavigation(int qtKey)
{
    switch (qtKey) {
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Home:
        case Qt::Key_End:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown: return true;
        default: return false;
    }
}

bool isModifierOnly(int qtKey)
{
    switch (qtKey) {
        case Qt::Key_Shift:
        case Qt::Key_Control:
        case Qt::Key_Alt:
        case Qt::Key_Meta:
        case Qt::Key_AltGr:
        case Qt::Key_CapsLock: return true;
        default: return false;
    }
}

bool isBoundary(QChar c)
{
    // Tested on the character's Windows-1252 byte: 10 and 32 are newline and space, ':' (58) and
    // '[' (91) fall in the ranges, and letters fall outside them.
    const int code = text_codec::cp1252Byte(c.unicode());
    if (code == 10 || code == 32 || c == u'1')
        return true;
    return (code >= 58 && code <= 64) || (code >= 91 && code <= 96) ||
           (code >= 123 && code <= 128) || (code >= 130 && code <= 144) ||
           (code >= 147 && code <= 191);
}

bool isWhatNowKey(int qtKey, const QString& text)
{
    // Either the key code or the text is enough, so "?" counts however the layout produces it.
    return qtKey == Qt::Key_Question || qtKey == Qt::Key_Slash || text == QStringLiteral("?");
}

} // namespace qm::assistant::keys
