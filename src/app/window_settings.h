#pragma once

#include <QLatin1StringView>

namespace qm::app {

// The names the window's placement and the program's own entries are kept under.
namespace settings {
inline constexpr QLatin1StringView WinState{"WinState"}; // 0 normal, 1 minimised, 2 maximised
inline constexpr QLatin1StringView FormTop{"FormTop"};   // twips
inline constexpr QLatin1StringView FormLeft{"FormLeft"};
inline constexpr QLatin1StringView FormWidth{"FormWidth"};
inline constexpr QLatin1StringView FormHeight{"FormHeight"};
inline constexpr QLatin1StringView QMApp{"QMApp"}; // the program file, written every start
// The answer to the larger-screen offer: "True", "False", missing when not answered yet.
inline constexpr QLatin1StringView result{"result"};
// Written on the first run for features that read them when they are built.
inline constexpr QLatin1StringView Tips{"Tips"};
inline constexpr QLatin1StringView WakeUp{"WakeUp"};
inline constexpr QLatin1StringView OldV{"OldV"};
} // namespace settings

} // namespace qm::app
