#pragma once

#include <QString>

// A few flags of the state record are held as text (a number: "-1" true, "0" or empty false).
namespace assistant {

inline bool flagSet(const QString& flag) { return !flag.isEmpty() && flag != QStringLiteral("0"); }
inline QString flagText(bool on) { return on ? QStringLiteral("-1") : QString(); }

} // namespace assistant
