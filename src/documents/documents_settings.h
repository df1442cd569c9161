#pragma once

#include <QLatin1StringView>

namespace qm::documents {

// The names the documents subsystem keeps its settings under.
namespace settings {
inline constexpr QLatin1StringView AutoSave{"AutoSave"}; // back-up interval, minutes
inline constexpr QLatin1StringView DfltDir{"DfltDir"};   // the folder the file boxes open in
} // namespace settings

} // namespace qm::documents
