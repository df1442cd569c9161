#pragma once

#include <QString>
#include <QStringView>

class QTextDocument;

namespace qm::editor {

// The search behind the find panel: literal text (never a pattern), the document control's
// options (whole word 2, match case 4; without match case, case is ignored), from a start
// offset to the end with no wrap-around. Offsets are QTextCursor positions.
enum FindFlag { FindWholeWord = 2, FindMatchCase = 4 };

// The document's text with one '\n' per paragraph break, so an index is a cursor position.
QString documentText(const QTextDocument& doc);

// First match of `what` in `text` at or after `start`, or -1. An empty `what` finds nothing.
int findIn(QStringView text, QStringView what, int start, int options);

// True when `selected` is what a search for `what` with these options would have selected.
bool isMatch(QStringView selected, QStringView what, int options);

// Replaces every match, each search starting after the text just put in (so a replacement
// that holds the find text is not replaced again). One undo step. Each replacement takes the
// found text's first character's format; text the spelling checker marked takes the colour,
// underline and strike-through of the text around it instead. Returns the count.
int replaceAll(QTextDocument& doc, const QString& what, const QString& with, int options);

// Replaces the characters [start, start + length) by `with` as replaceAll does one match.
void replaceOne(QTextDocument& doc, int start, int length, const QString& with);

} // namespace qm::editor
