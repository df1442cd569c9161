#pragma once

#include "printing/page_state.h"

#include <QString>

#include <optional>

namespace qm::platform {
class SettingsStore;
} // namespace qm::platform

namespace qm::printing {

// The named page sizes; a size's position in the list is its page-size code (0..7), the code
// a document's page trailer carries.
struct PageSizeEntry {
    const char* name;
    double widthMm;  // portrait
    double heightMm;
    bool turns;      // landscape swaps width and height
};

inline constexpr int kPageSizeCount = 8;
inline constexpr int kCustomCode = 7;
const PageSizeEntry& pageSizeEntry(int code); // code 0..7

// The code of a page size name, or nothing for a name that is not in the list.
std::optional<int> pageSizeCode(const QString& name);
// The name of a code 0..7 ("A4" for anything else).
QString pageSizeName(int code);

// Reads the default page from the settings: size name, width, height, margins and orientation
// (kpOrientation follows Orientation; a "Custom" page is also the custom size).
void ReadPageSettings(PageState& state, const platform::SettingsStore& settings);

// Sets pageW and pageH from pageSize and kpOrientation: a named size from its millimetres,
// "Custom" from kCustW and kCustH; any other name leaves them as they are.
void ApplyPageSize(PageState& state);

} // namespace qm::printing
