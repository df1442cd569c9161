#pragma once

#include <QString>

namespace qm::platform {

// What callers need of the voice to say something and to silence it.
class Speaker {
public:
    virtual ~Speaker() = default;
    // Stops whatever is being said and says text.
    virtual void Speak(const QString& text) = 0;
    // Silence at once; harmless when nothing is being said.
    virtual void StopSpeech() = 0;
};

} // namespace qm::platform
