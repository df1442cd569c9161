#pragma once

#include <QString>

namespace qm::speech {

// What the voice and the spoken help keep between calls.
struct SpeechState {
    bool FullH = false; // full help: messages are spoken before they are shown
    bool Hhide = false; // a message box or help phrase is up: no word highlighting
    bool All = false;   // "Speak found words"
    int ModVal = 0;     // mode number of the female voice
    int ModVal2 = 0;    // mode number of the male voice
    int Vm = 0;         // 0 until the first word event of a strip utterance has been shown
    bool Talk = false;  // a speak-and-wait is in progress
    QString KpWord;     // the word or caption last announced by pointing
};

} // namespace qm::speech
