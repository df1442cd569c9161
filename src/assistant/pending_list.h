#pragma once

// The pending list of found mistakes: "*" word " " cand1 " " cand2 " " ... "*" word2 ... "*".
// Reading a word's candidates into the panel's slots and cutting a word's entry out.
#include <QString>
#include <QStringList>

namespace qm::assistant {

// Slot tokens besides candidate words.
inline const QString kMoreSlot = QStringLiteral("Mor");
inline const QString kWhatNowSlot = QStringLiteral("Wot1");
inline const QString kNothingFoundSlot = QStringLiteral("nothing found");
inline const QString kQuestionSlot = QStringLiteral("Ques");

struct SlotList {
    bool found = false;    // the word has an entry
    QStringList entries;  // slot 1 is entries[0]; every page of five ends in "Mor" but the last
    int slotCount = 0;     // SlotCount before it is capped to one page
};

// The position of the word's "*" in the list (matched ignoring case), or -1.
int findPendingEntry(const QString& pending, const QString& word);

// The slots for the word's entry: its candidates in pages of five with "Mor" in every fifth
// slot while more follow, then "Wot1"; "nothing found" and "Wot1" when it has none.
SlotList buildSlotList(const QString& pending, const QString& word);

// Cuts the word's entry (from the word up to and including the next "*"), keeping the "*"
// before it. Returns false when the list has no entry for it.
bool removePendingEntry(QString& pending, const QString& word);

} // namespace qm::assistant
