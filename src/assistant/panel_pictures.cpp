#include "assistant/panel_pictures.h"

#include "spelling/data_cipher.h"

#include <QDir>
#include <QFileInfo>

namespace qm::assistant {

QString PanelPictures::find(const QString& name) const
{
    if (name.isEmpty() || name.contains(u'/'))
        return {};
    const QString file = name + QStringLiteral(".qms");
    for (const QString& folder : folders_) {
        const QString exact = folder + u'/' + file;
        if (QFileInfo(exact).isFile())
            return exact;
    }
    for (const QString& folder : folders_) {
        const QStringList matches =
            QDir(folder).entryList({file}, QDir::Files, QDir::NoSort); // name filters ignore case
        if (!matches.isEmpty())
            return folder + u'/' + matches.first();
    }
    return {};
}

QPixmap PanelPictures::load(const QString& name) const
{
    const QString path = find(name);
    if (path.isEmpty())
        return {};
    std::error_code error;
    const auto bytes = qm::spelling::readDecipheredFile(path.toStdString(), error);
    QPixmap picture;
    if (bytes)
        picture.loadFromData(reinterpret_cast<const uchar*>(bytes->data()), static_cast<uint>(bytes->size()));
    return picture;
}

} // namespace qm::assistant
