#include "speech/speech_log.h"

namespace qm::speech {
// Defines the qm.speech category, which by default lets only critical messages through.
Q_LOGGING_CATEGORY(lcSpeech, "qm.speech", QtCriticalMsg)
}
