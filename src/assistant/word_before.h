#pragma once

#include <QString>
#include <QStringView>

namespace qm::assistant {

// The word just before a mistake in its sentence, for the ranking of its suggestions:
// `before` is the text up to the mistake. Only spaces may stand between; after a full stop, a
// comma or any other mark, at the start of a paragraph or after a number there is none
// (empty). Apostrophes at either end are dropped ("the dogs' ").
QString wordBefore(QStringView before);

// How much text before a mistake wordBefore needs at most.
inline constexpr int kWordBeforeReach = 64;

} // namespace qm::assistant
