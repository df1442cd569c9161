/*
 * Keeps the page colour as a decimal setting ("OldC") and keeps a whole-system flag ("SysCol")
 * that may be "True" or "False". choosePageColour asks for the scope of the change, then loops
 * through the colour chooser, painting each colour tried, until the user says they like it, and
 * then stores the result. applyStartupPageColour paints the stored colour at start-up. All
 * painting and reading of the page go through the callbacks in PageColourParts.
 */
#include "editor/page_colour.h"

#include "editor/editor_settings.h"
#include "platform/settings_store.h"
#include "platform/spoken_prompts.h"

using qm::platform::DialogAnswer;
using qm::platform::DialogButtons;
using qm::platform::DialogIcon;
using qm::platform::MessageRequest;

namespace qm::editor {
namespace {

// The largest value the encoding can hold, with all three channels at 255. It is also the fallback
// when the setting cannot be used.
constexpr qlonglong kWhite = 16777215;

// Only the exact text "True" counts as on; a missing setting or any other text counts as off.
bool systemColourOn(const platform::SettingsStore& settings)
{
    return settings.ReadSetting(settings::SysCol).value_or(QString()) == QStringLiteral("True");
}

// Only a Yes answer counts as liking the colour; any other answer sends the user back to the
// chooser.
bool likesColour(platform::SpokenPrompts& prompts)
{
    return prompts.ask(QStringLiteral("Do you like this colour? Yes. Or No."),
                       MessageRequest{QStringLiteral("Do you like this colour?"),
                                      QStringLiteral("New Colour"), DialogButtons::YesNo,
                                      DialogIcon::Question, std::nullopt}) == DialogAnswer::Yes;
}

} // namespace

// Red is the low byte and blue the high one. "255" gives pure red, and "65280" gives pure green.
// Text that does not parse, a negative number or one above kWhite all give white.
QColor pageColourFromSetting(const std::optional<QString>& text)
{
    bool ok = false;
    const qlonglong n = text ? text->trimmed().toLongLong(&ok) : 0;
    const qlonglong value = ok && n >= 0 && n <= kWhite ? n : kWhite;
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

// The 64-bit factors keep the sum in qlonglong; pure blue gives "16711680".
QString pageColourSetting(const QColor& colour)
{
    return QString::number(colour.red() + 256LL * colour.green() + 65536LL * colour.blue());
}

QString systemColourCaption(bool on)
{
    return on ? QStringLiteral("  Whole  system  colour   Yes   ")
              : QStringLiteral("  Whole  system  colour    No   ");
}

// Reads the flag, writes its opposite and returns the caption that matches the new state.
QString toggleSystemColour(platform::SettingsStore& settings)
{
    const bool on = !systemColourOn(settings);
    settings.WriteSetting(settings::SysCol, on ? QStringLiteral("True") : QStringLiteral("False"));
    return systemColourCaption(on);
}

// The scope question is asked when nothing is locked, or when the flag is already on even though
// it is locked. A missing locked callback counts as unlocked. Cancel at the scope question ends
// the command before any colour is chosen.
void choosePageColour(const PageColourParts& parts)
{
    platform::SpokenPrompts& prompts = parts.prompts;
    const bool locked = parts.locked && parts.locked();
    if (!locked || systemColourOn(parts.settings)) {
        const QString question =
            QStringLiteral("Change background colour for all programs, or just Quillmate?");
        const int answer = prompts.choose(
            question + QStringLiteral(" All programs. Quillmate. Or cancel."),
            platform::ChoiceRequest{question,
                                    QStringLiteral("Scope of Colour Change"),
                                    DialogIcon::Question,
                                    {QStringLiteral("All programs"), QStringLiteral("Quillmate"),
                                     QStringLiteral("Cancel")}});
        if (answer == platform::kChoiceFirst) {
            parts.settings.WriteSetting(settings::SysCol, QStringLiteral("True"));
            const QString only = QStringLiteral(
                "On this computer a program may not change the colour of other programs. The "
                "colour you choose will be for Quillmate only.");
            prompts.tell(only + QStringLiteral(" OK."), only, QStringLiteral("Page colour"));
        } else if (answer == platform::kChoiceSecond) {
            parts.settings.WriteSetting(settings::SysCol, QStringLiteral("False"));
        } else {
            return;
        }
    }
    // Each colour tried is painted fully opaque at once, so the user judges it on the page. The
    // chooser opens on the page's current colour.
    for (;;) {
        const auto chosen = prompts.dialogs().chooseColour(parts.page());
        if (!chosen)
            return; // the last colour tried stays on the page; "OldC" is kept as it was
        QColor colour = *chosen;
        colour.setAlpha(255);
        parts.paint(colour);
        if (likesColour(prompts))
            break;
    }
    // Stores what page() reports after painting rather than the chooser's own value.
    parts.settings.WriteSetting(settings::OldC, pageColourSetting(parts.page()));
}

// The system flag is only read here to build the caption; it does not change what is painted.
QString applyStartupPageColour(const PageColourParts& parts)
{
    // This desktop has no window colour of its own to show: the kept colour is always painted.
    parts.paint(pageColourFromSetting(parts.settings.ReadSetting(settings::OldC)));
    return systemColourCaption(systemColourOn(parts.settings));
}

} // namespace qm::editor
