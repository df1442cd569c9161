#pragma once

#include "spelling/word_list.h"
#include "spelling/word_store.h"

#include <QColor>
#include <QString>

#include <array>
#include <memory>

// The main window's one state record: every piece of shared state, under the names the other
// subsystems know it by. Owned by the main window; controllers get a reference.
struct AppState {
    // Screen metrics, measured once at start-up.
    double mW = 0;  // twips per millimetre across
    double mH = 0;  // twips per millimetre down
    double Px = 0;  // twips per screen pixel across
    double Py = 0;  // twips per screen pixel down
    int OldX = 0;   // screen resolution at start-up, pixels
    int OldY = 0;
    double Ratio = 0; // logical pixels per inch

    // Document and page.
    QString Opus;   // full path of the current document
    bool Change = false;
    int pageW = 0, pageH = 0; // twips
    QString pageSize;
    int Orientation = 0;      // 1 portrait, 2 landscape
    double kpOrientation = 0; // the orientation pageW/pageH were computed for
    int margeL = 0, margeR = 0, margeT = 0, margeB = 0; // twips
    int kCustW = 0, kCustH = 0;
    QString Index;  // page-size code last written into a trailer
    double MinS = 0; // back-up interval, minutes
    double FRS = 1;  // display scale
    int KeepSz = 0;  // base font size
    bool Ind1stSet = false; // Ind1st holds a value
    double Ind1st = 0;

    // Help and speech.
    bool FullH = false;
    bool Hhide = false;
    bool Homo = false;
    bool Sentence = false;
    bool TypeIt = false;
    bool All = false;
    bool Rec = false;
    int ModVal = 0, ModVal2 = 0;
    int Vm = 0;

    // Spelling.
    int DEPTH = 0;
    bool Deep = false;
    int OldC = 0; // page colour
    // The word store (the letter groups, the sound-alike list Warn and the split list Half),
    // filled once at start-up; a search on another thread keeps its own reference.
    std::shared_ptr<const qm::spelling::WordStore> store =
        std::make_shared<const qm::spelling::WordStore>();
    qm::spelling::WordList DicTmp; // words accepted this run; starts as a CR LF pair
    // The personal dictionary, shared as it is with the searches on the worker (a large one is
    // never copied per search); replaced whole when the user adds a word.
    std::shared_ptr<const qm::spelling::WordList> User =
        std::make_shared<const qm::spelling::WordList>();
    QString Text1;  // the pending list of mistakes and candidates

    // Spelling engine, assistant and editor state; numbers start at 0, flags false, texts empty.
    int KInum = 0;
    int RedEnd = 0;
    int Caret = 0;
    int FStart = 0;
    int FFin = 0;
    QString KpWord;
    int MouseStart = 0;
    bool blank = false;
    QString Hom;
    QString Moh;
    int kpKey = 0;
    int serX = 0;
    int markCol = 0;
    bool Abort = false;
    int serP = 0;
    QString MoreWords;
    int Col = 0;
    bool timeOn = false;
    int RB = 0;
    int RX = 0;
    int RY = 0;
    bool Busy = false;
    int WordCount = 0;
    int WordNum = 0;
    int INDXST = 0;
    bool Caution = false;
    QString EXWord;
    int Gap = 0;
    int WordTot = 0;
    QString Awl;
    bool Rectify = false;
    int kStart = 0;
    int Cownt = 0;
    bool VBusy = false;
    bool HoldIt = false;
    QString lexo;
    bool Check = false;
    bool Strike = false;
    int WKCount = 0;
    int WNCount = 0;
    int WTCount = 0;
    bool CancelCheck = false;
    bool spaceOn = false;
    bool Preview = false;
    bool Talk = false;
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

    // Layout (kept from one run of the layout to the next).
    int prevWidth = 0;
    int prevState = 0;
};
