#pragma once

#include <QByteArray>

namespace qm::editor {

// ReFont: a rich text with its sizes and indents scaled by `factor`. \fs, \li, \ri and \fi
// (which may be negative) followed by a number take Int(factor × n) with the sign kept, so
// magnitudes round down; \picwgoal and \pichgoal do too, written with at least as many digits
// as before. Every other control word (\sl and \fswiss among them) is left as it is, and so are
// a negative \li or \ri. A factor of 1, or one that is not above 0, returns the text unchanged.
QByteArray reFont(const QByteArray& rtf, double factor);

} // namespace qm::editor
