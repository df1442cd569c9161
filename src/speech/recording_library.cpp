/*
 * Finds the mp3 recording of a word in a list of folders. It tries an exact file name first, then
 * a case-insensitive match from a per-folder listing that is rebuilt only when the folder's
 * modification time changes.
 */
#include "speech/recording_library.h"

#include "platform/app_paths.h"

#include <QDir>
#include <QFileInfo>

using qm::platform::AppPaths;

namespace qm::speech {

// One cache entry per folder, indexed the same way as the folders.
RecordingLibrary::RecordingLibrary(QStringList folders)
    : folders_(std::move(folders)), cache_(size_t(folders_.size()))
{
}

RecordingLibrary RecordingLibrary::forPaths(const AppPaths& paths)
{
    return RecordingLibrary({paths.userFolder + QStringLiteral("/Wav"),
                             paths.programFolder + QStringLiteral("/Wav")});
}

const RecordingLibrary::Folder& RecordingLibrary::listing(int i) const
{
    // Listing once and again only when the folder changes keeps pointing at words cheap.
    Folder& f = cache_[size_t(i)];
    const QFileInfo info(folders_[i]);
    // A missing folder gets an empty listing with an invalid time, so it is listed again once it
    // appears.
    const QDateTime modified = info.exists() ? info.lastModified() : QDateTime();
    if (!f.valid || f.listed != modified) {
        f.byLowerName.clear();
        f.listed = modified;
        f.valid = true;
        if (modified.isValid()) {
            const QStringList names = QDir(folders_[i]).entryList(QDir::Files);
            for (const QString& name : names) {
                // An exact-case name wins over one that differs only in case.
                const QString key = name.toLower();
                // With "Cat.mp3" listed before "cat.mp3", the all-lowercase name replaces the
                // first; the other way round, it stays.
                if (!f.byLowerName.contains(key) || name == key)
                    f.byLowerName.insert(key, name);
            }
        }
    }
    return f;
}

QString RecordingLibrary::find(const QString& word) const
{
    // A slash would reach outside the folders, so such words find nothing.
    if (word.isEmpty() || word.contains(u'/') || word.contains(u'\\'))
        return {};
    const QString wanted = word + QStringLiteral(".mp3");
    for (int i = 0; i < folders_.size(); ++i) {
        const QString exact = folders_[i] + u'/' + wanted;
        if (QFileInfo(exact).isFile())
            return exact;
        const Folder& f = listing(i);
        const auto it = f.byLowerName.constFind(wanted.toLower());
        if (it != f.byLowerName.constEnd())
            return folders_[i] + u'/' + it.value();
    }
    return {};
}

} // namespace qm::speech
