#pragma once

#include <QString>

// The main window's state that the speech subsystem reads and writes, by reference, so the
// subsystem works on the one state record without knowing its type.
struct SpeechState {
    bool& FullH;     // full help: messages are spoken before they are shown
    bool& Hhide;     // a message box or help phrase is up: no word highlighting
    bool& All;       // "Speak found words"
    int& ModVal;     // mode number of the female voice
    int& ModVal2;    // mode number of the male voice
    int& Vm;         // 0 until the first word event of a strip utterance has been shown
    bool& Talk;      // a speak-and-wait is in progress
    QString& KpWord; // the word or caption last announced by pointing
};
