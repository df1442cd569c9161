#pragma once

#include "spelling/homophone_hints.h"
#include "spelling/never_suggest.h"
#include "spelling/word_list.h"
#include "spelling/word_store.h"

#include <QString>

#include <array>
#include <memory>

namespace qm::assistant {

class BestGuessData;

// What the spelling assistant keeps while the writer types: its switches, the words it has
// found and queued, and the flags that keep its steps from running into each other. Numbers
// start at 0, flags false, texts empty.
struct AssistantState {
    // Switches.
    bool Homo = false;
    bool Sentence = false;
    bool TypeIt = false;
    bool Rec = false; // record mistakes and corrections in a text file
    int DEPTH = 0;
    bool Deep = false;
    bool BestGuess = false; // order the suggestions best guess first
    bool HomHints = false;  // a hint under each word of the homophone panel, said after it
    bool DepthOn = false;   // the writer has the search depth button (the teacher's switch)
    bool Adult = false;     // grown-up words are offered too (the teacher's switch)
    int KeepSz = 0;         // base font size

    // The word store (the letter groups, the sound-alike list Warn and the split list Half),
    // filled once at start-up; a search on another thread keeps its own reference.
    std::shared_ptr<const qm::spelling::WordStore> store =
        std::make_shared<const qm::spelling::WordStore>();
    qm::spelling::WordList DicTmp; // words accepted this run; starts as a CR LF pair
    // The personal dictionary, shared as it is with the searches on the worker (a large one is
    // never copied per search); replaced whole when the user adds a word.
    std::shared_ptr<const qm::spelling::WordList> User =
        std::make_shared<const qm::spelling::WordList>();
    // The ranking behind BestGuess, read on the search worker when first needed; none: the
    // engine's order.
    std::shared_ptr<BestGuessData> bestGuessData;
    // The hints that tell sound-alikes apart; empty when the file is missing or damaged.
    std::shared_ptr<const qm::spelling::HomophoneHints> hints =
        std::make_shared<const qm::spelling::HomophoneHints>();
    // The words never offered while Adult is off; empty when the list is missing.
    std::shared_ptr<const qm::spelling::NeverSuggest> neverSuggest =
        std::make_shared<const qm::spelling::NeverSuggest>();
    QString Text1; // the pending list of mistakes and candidates

    int KInum = 0;
    int RedEnd = 0;
    int Caret = 0;
    int FStart = 0;
    int FFin = 0;
    int MouseStart = 0;
    bool Hom = false; // the chosen candidate is a homophone
    bool Moh = false; // the chosen candidate is a sound-alike
    int kpKey = 0;
    int markCol = 0;
    bool MoreWords = false; // the panel shows its second set of candidates
    bool timeOn = false;
    int RB = 0;
    int RX = 0;
    int RY = 0;
    bool Busy = false;
    int WordCount = 0;
    int WordNum = 0;
    int INDXST = 0;
    bool Caution = false;
    int Gap = 0;
    int WordTot = 0;
    bool Awl =
        false; // the whole-document review walks the mistakes (the caret is at a word's start)
    bool Rectify = false;
    int kStart = 0;
    bool VBusy = false;
    bool HoldIt = false;
    QString lexo;
    bool Check = false;
    int WKCount = 0;
    int WNCount = 0;
    int WTCount = 0;
    bool CancelCheck = false;
    bool spaceOn = false;
    bool DotIt = false;
    // A box of the spelling assistant (suggestions, What Now?, type your word) waits for the
    // writer: commands that save, open or replace the document wait too.
    bool boxWaiting = false;

    // Spell-as-you-type word queues; slots 1..N are used, slot 0 stays empty. Their counters
    // are WordCount, WordNum, WKCount and WNCount above.
    std::array<QString, 101> SearchQueue{}; // unknown words waiting for the candidate search
    std::array<QString, 101> MistakeList{}; // unknown words in the order found
    std::array<QString, 21> LateQueue{};    // unknown words found while a search was running
    std::array<QString, 21> LateMistakes{}; // their entries for MistakeList
};

// The filter every list put in front of the writer goes through (the suggestions, the
// homophones, the words predicted); none while grown-up words are offered.
inline std::shared_ptr<const qm::spelling::NeverSuggest> wordsNeverOffered(const AssistantState& s)
{
    return s.Adult ? nullptr : s.neverSuggest;
}

} // namespace qm::assistant
