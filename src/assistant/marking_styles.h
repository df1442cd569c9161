#pragma once

#include "platform/rich_text/marking_colours.h"

#include <QColor>
#include <QTextCharFormat>

class QTextDocument;

// The four ways a word's state shows in the document. They are plain character formats, so
// they are saved with the document and read back from it.
namespace qm::assistant {

using platform::kBeingCheckedColour;
using platform::kFoundMistakeColour;
using platform::kHandFixColour;
using platform::kLeftForLaterColour;

// The text colour of a format; the automatic colour reads as black.
QColor textColour(const QTextCharFormat& f);

bool isBeingChecked(const QTextCharFormat& f); // dark red (the colour alone)
bool isFoundMistake(const QTextCharFormat& f); // dark green (the colour alone)
bool isHandFix(const QTextCharFormat& f);      // dark blue
bool isLeftForLater(const QTextCharFormat& f); // blue
// Dark red and struck through: a word whose search is under way.
bool isBeingCheckedWord(const QTextCharFormat& f);
// Dark green and underlined: a word whose suggestions are ready.
bool isFoundMistakeWord(const QTextCharFormat& f);
// Any of the four colours.
bool isMarkColour(const QColor& c);

// Formats to merge into a word's characters.
QTextCharFormat beingCheckedFormat();
QTextCharFormat foundMistakeFormat();
QTextCharFormat handFixFormat();
QTextCharFormat leftForLaterFormat();
// Black, neither underlined nor struck through: a word that is no longer marked.
QTextCharFormat unmarkedFormat();

// The colour that text written in place of [start, start + length) takes from the text around
// it: the colour just after it, else just before it; the marking colours and black count as
// none, and with none the text is black.
QColor colourAround(const QTextDocument& doc, int start, int length);

// f without any marking: the colour becomes black when it is one of the four, and the
// underline and strike-through of a mistake are dropped. Used for what is typed next to a mark.
QTextCharFormat withoutMarking(QTextCharFormat f);

} // namespace qm::assistant
