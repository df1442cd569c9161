#pragma once

#include <QLatin1StringView>

namespace qm::printing {

// The names the default page is kept under (margins and sizes in twips).
namespace settings {
inline constexpr QLatin1StringView margeB{"margeB"};
inline constexpr QLatin1StringView margeL{"margeL"};
inline constexpr QLatin1StringView margeR{"margeR"};
inline constexpr QLatin1StringView margeT{"margeT"};
inline constexpr QLatin1StringView pageH{"pageH"};
inline constexpr QLatin1StringView pageW{"pageW"};
inline constexpr QLatin1StringView pageSize{"pageSize"};
inline constexpr QLatin1StringView Orient{"Orient"};
} // namespace settings

} // namespace qm::printing
