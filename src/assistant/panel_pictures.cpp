/*
 * Finds and decodes panel pictures. find tries each folder for the exact file name, then a
 * lower-case index built once over all folders. load turns the path from find into a pixmap,
 * deciphering the file in memory and caching the decoded picture by path.
 */
#include "assistant/panel_pictures.h"

#include "spelling/data_cipher.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace qm::assistant {

QString PanelPictures::find(const QString& name) const
{
    // A name with a slash is refused rather than looked up in a subfolder.
    if (name.isEmpty() || name.contains(u'/'))
        return {};
    const QString file = name + QStringLiteral(".qms");
    for (const QString& folder : folders_) {
        const QString exact = folder + u'/' + file;
        if (QFileInfo(exact).isFile())
            return exact;
    }
    // Built at the first miss and kept until setFolders; a file added later is found only by the
    // exact test above.
    if (!byLowerName_) {
        byLowerName_.emplace();
        for (const QString& folder : folders_) {
            const QStringList files =
                QDir(folder).entryList({QStringLiteral("*.qms")}, QDir::Files, QDir::Name);
            for (const QString& f : files) {
                const QString key = f.toLower();
                if (!byLowerName_->contains(key)) // the first folder wins
                    byLowerName_->insert(key, folder + u'/' + f);
            }
        }
    }
    // A name unknown in every folder gives an empty string.
    return byLowerName_->value(file.toLower());
}

QPixmap PanelPictures::load(const QString& name) const
{
    const QString path = find(name);
    if (path.isEmpty())
        return {};
    if (const QPixmap* kept = decoded_.object(path))
        return *kept;
    std::error_code error;
    const auto bytes = qm::spelling::readDecipheredFile(path.toStdString(), error);
    QPixmap picture;
    if (bytes)
        picture.loadFromData(reinterpret_cast<const uchar*>(bytes->data()), static_cast<uint>(bytes->size()));
    // An unreadable file is read again next time: it may have been mended meanwhile.
    if (!picture.isNull()) {
        // The cost is in KiB and at least 1: a 400 by 300 picture at depth 32 costs 468 against
        // the cache's total of 8192.
        const qsizetype cost = std::max<qsizetype>(
            1, qsizetype(picture.width()) * picture.height() * picture.depth() / 8 / 1024);
        decoded_.insert(path, new QPixmap(picture), cost);
    }
    return picture;
}

} // namespace qm::assistant
