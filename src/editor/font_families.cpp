/*
 * Builds the font list the editor offers. It walks the installed families and drops the private
 * ones, those without Latin or with the Symbol writing system, those named as emoji, symbol or
 * mathematics fonts, and fontconfig's generic names. It then adds the three common names that a
 * Liberation family draws, and sorts the result.
 */
#include "editor/font_families.h"

#include <QFontDatabase>
#include <QFontInfo>

#include <algorithm>

namespace qm::editor {

QStringList documentFontFamilies()
{
    QStringList names;
    for (const QString& family : QFontDatabase::families()) {
        if (QFontDatabase::isPrivateFamily(family))
            continue;
        const QList<QFontDatabase::WritingSystem> systems = QFontDatabase::writingSystems(family);
        if (!systems.contains(QFontDatabase::Latin) || systems.contains(QFontDatabase::Symbol))
            continue;
        if (family.contains(u"Emoji", Qt::CaseInsensitive) ||
            family.contains(u"Symbol", Qt::CaseInsensitive) ||
            family.contains(u"Math", Qt::CaseInsensitive))
            continue;
        // fontconfig's generic names are not families of their own.
        if (family == u"Sans Serif" || family == u"Serif" || family == u"Monospace")
            continue;
        names << family;
    }
    // Documents from elsewhere ask for these names; the metric twins draw them.
    for (const char* wanted : {"Arial", "Times New Roman", "Courier New"}) {
        const QString name = QString::fromLatin1(wanted);
        // QFontInfo reports the family actually drawn: if "Arial" resolves to a Liberation family
        // already in the list, and "Arial" itself is not there, it is offered by that name too.
        const QString drawnBy = QFontInfo(QFont(name)).family();
        if (!names.contains(name) && names.contains(drawnBy) && drawnBy.startsWith(u"Liberation"))
            names << name;
    }
    // Case is ignored, so a lower-case family sorts among the others rather than after them all.
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    return names;
}

} // namespace qm::editor
