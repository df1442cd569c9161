#pragma once

#include <QColor>

namespace qm::platform {

// The four exact colours the spelling checker marks words in. Text the user colours or pastes
// never takes one of them, so a marking is never mistaken for the user's own colour.
inline const QColor kBeingCheckedColour(128, 0, 0); // dark red, struck through
inline const QColor kFoundMistakeColour(0, 128, 0); // dark green, underlined
inline const QColor kHandFixColour(0, 0, 128);      // dark blue
inline const QColor kLeftForLaterColour(0, 0, 255); // blue

// One of the four (alpha aside).
inline bool isMarkingColour(const QColor& c)
{
    const QRgb rgb = c.rgb() & RGB_MASK;
    for (const QColor& m :
         {kHandFixColour, kFoundMistakeColour, kBeingCheckedColour, kLeftForLaterColour}) {
        if ((m.rgb() & RGB_MASK) == rgb)
            return true;
    }
    return false;
}

// The colour itself, or its near neighbour when it is one of the four (alpha aside).
inline QColor nonMarkingColour(const QColor& c)
{
    const QRgb rgb = c.rgb() & RGB_MASK;
    const auto same = [rgb](const QColor& m) { return (m.rgb() & RGB_MASK) == rgb; };
    if (same(kHandFixColour))
        return QColor(0, 0, 125);
    if (same(kFoundMistakeColour))
        return QColor(0, 130, 0);
    if (same(kBeingCheckedColour))
        return QColor(130, 0, 0);
    if (same(kLeftForLaterColour))
        return QColor(0, 0, 253);
    return c;
}

} // namespace qm::platform
