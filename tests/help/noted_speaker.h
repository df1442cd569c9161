#pragma once

// No sound card here: what would be said is written down.
#include "platform/speaker.h"

#include <QStringList>

namespace qmtest {

class NotedSpeaker : public qm::platform::Speaker {
public:
    void Speak(const QString& text) override { said << text; }
    void StopSpeech() override { ++stops; }
    QStringList said;
    int stops = 0;
};

} // namespace qmtest
