#pragma once

#include <QLoggingCategory>

// Diagnostics of the speech layer ("qm.speech"), off unless switched on, e.g. with
// QT_LOGGING_RULES="qm.speech.debug=true". Never document text or passwords.
namespace qm::speech {
Q_DECLARE_LOGGING_CATEGORY(lcSpeech)
}
