/*
 * Builds the document's font from the stored family string, and a stored size above zero replaces
 * its point size.
 */
#include "editor/editor_settings.h"

#include "platform/settings_store.h"

namespace qm::editor {

QFont loadDocumentFont(const platform::SettingsStore& store)
{
    QFont font(store.ReadSetting(settings::Font).value_or(QString()));
    const double size = store.ReadNumber(settings::FontSize);
    if (size > 0)
        font.setPointSizeF(size);
    return font;
}

} // namespace qm::editor
