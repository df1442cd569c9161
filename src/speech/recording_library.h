#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

namespace qm::platform {
struct AppPaths;
} // namespace qm::platform

namespace qm::speech {

// Where recorded words are found: "<folder>/<word>.mp3" in each folder in turn (the user's Wav/
// first, then the program's). Letter case is ignored, as the recordings were named on a system
// that ignores it; an exact match is preferred.
class RecordingLibrary {
public:
    explicit RecordingLibrary(QStringList folders);
    // The user folder's Wav/ and then the program folder's.
    static RecordingLibrary forPaths(const platform::AppPaths& paths);

    // The full path of the word's recording, or empty when there is none.
    QString find(const QString& word) const;
    bool has(const QString& word) const { return !find(word).isEmpty(); }

    const QStringList& folders() const { return folders_; }

private:
    struct Folder {
        bool valid = false;
        QDateTime listed; // the folder's modification time when it was listed
        QHash<QString, QString> byLowerName; // "cat.mp3" -> "Cat.mp3"
    };
    const Folder& listing(int i) const;

    QStringList folders_;
    mutable std::vector<Folder> cache_;
};

} // namespace qm::speech
