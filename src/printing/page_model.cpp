/*
 * Holds the named page sizes in millimetres and looks them up by code or name. ReadPageSettings
 * fills a PageState from stored settings. ApplyPageSize then turns the state's named size into
 * pageW and pageH. It multiplies millimetres by the units-per-millimetre factors mW and mH, which
 * default to 1440 units per inch. Only entries flagged to turn swap their sides in landscape.
 */
#include "printing/page_model.h"
#include "printing/printing_settings.h"

#include "printing/printing_log.h"
#include "platform/settings_store.h"

#include <array>
#include <cmath>

using qm::platform::SettingsStore;

namespace qm::printing {

namespace {

constexpr std::array<PageSizeEntry, kPageSizeCount> kSizes = {{
    {"A4", 210, 297, true},
    {"A5", 148, 210, true},
    {"B5", 182, 257, true},
    {"Legal", 215.9, 356, true},
    {"Letter", 215.9, 279, true},
    {"DL Envelope", 220, 110, false},
    {"#10 Envelope", 241.3, 105, false},
    {"Custom", 0, 0, false},
}};

} // namespace

const PageSizeEntry& pageSizeEntry(int code)
{
    // at() throws std::out_of_range for a bad code, whereas pageSizeName falls back to code 0.
    return kSizes.at(static_cast<std::size_t>(code));
}

std::optional<int> pageSizeCode(const QString& name)
{
    // An exact, case-sensitive match against the table names.
    for (int i = 0; i < kPageSizeCount; ++i) {
        if (name == QLatin1String(kSizes[static_cast<std::size_t>(i)].name))
            return i;
    }
    return std::nullopt;
}

QString pageSizeName(int code)
{
    if (code < 0 || code >= kPageSizeCount)
        code = 0;
    return QString::fromLatin1(kSizes[static_cast<std::size_t>(code)].name);
}

void ReadPageSettings(PageState& s, const SettingsStore& settings)
{
    // A number no page measure comes near reads as 0, never as a wrapped whole number.
    const auto num = [&settings](QLatin1StringView name) {
        const double v = settings.ReadNumber(name);
        // Example: 12.6 reads as 13, and NaN or 2e9 read as 0. Halves follow the current rounding
        // mode, which by default rounds 12.5 to 12.
        return std::isfinite(v) && std::abs(v) <= 1e9 ? static_cast<int>(std::nearbyint(v)) : 0;
    };
    s.margeB = num(settings::margeB);
    s.margeL = num(settings::margeL);
    s.margeR = num(settings::margeR);
    s.margeT = num(settings::margeT);
    s.pageH = num(settings::pageH);
    s.pageW = num(settings::pageW);
    s.pageSize = settings.ReadSetting(settings::pageSize).value_or(QString());
    s.Orientation = num(settings::Orient);
    s.kpOrientation = s.Orientation;
    // A custom default page is its own size: without this it would read as 0 × 0.
    if (s.pageSize == u"Custom") {
        s.kCustW = s.pageW;
        s.kCustH = s.pageH;
    }
}

void ApplyPageSize(PageState& s)
{
    const auto code = pageSizeCode(s.pageSize);
    // An unknown name leaves the pageW and pageH read from settings as they are.
    if (!code) {
        qCDebug(qm::printing::lcPrinting)
            << "page size" << s.pageSize << "is not a named size; kept";
        return;
    }
    if (*code == kCustomCode) {
        s.pageW = s.kCustW;
        s.pageH = s.kCustH;
        return;
    }
    const PageSizeEntry& e = pageSizeEntry(*code);
    // Example: A4 portrait with the default factor gives 210 × 1440 / 25.4 ≈ 11905.5, so pageW is
    // 11906, and 297 mm gives pageH 16838.
    const double mW = s.mW > 0 ? s.mW : 1440.0 / 25.4;
    const double mH = s.mH > 0 ? s.mH : 1440.0 / 25.4;
    // Only a size flagged to turn swaps its sides, and only with kpOrientation 2: A4 landscape
    // becomes 16838 × 11906, while the envelopes keep their table sides in either orientation.
    const bool landscape = e.turns && s.kpOrientation == 2;
    const double w = landscape ? e.heightMm : e.widthMm;
    const double h = landscape ? e.widthMm : e.heightMm;
    s.pageW = static_cast<int>(std::nearbyint(w * mW));
    s.pageH = static_cast<int>(std::nearbyint(h * mH));
}

} // namespace qm::printing
