/*
 * Parses and rewrites a flat Name=value settings file and keeps its contents in memory. Reads call
 * refresh first, which parses again only when device, inode, size or nanosecond modification time
 * differ from the file last read or written. write changes the in-memory list and index first,
 * then rewrites the whole file and records the new stamp.
 */
#include "platform/settings_backend.h"

#include "platform/read_whole_file.h"
#include "platform/safe_file_write.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace qm::platform {

namespace {

const QString kHeader = QStringLiteral("[Quillmate]");

QString folded(const QString& name) { return name.toCaseFolded(); }

} // namespace

SettingsBackend::SettingsBackend(QString filePath) : path_(std::move(filePath)) {}

// A real backslash is doubled so it survives a following n: C:\new is stored as C:\\new and read
// back unchanged, not as C: and a line break.
QString SettingsBackend::escapeValue(const QString& value)
{
    QString out;
    out.reserve(value.size());
    for (QChar c : value) {
        if (c == u'\\')
            out += QStringLiteral("\\\\");
        else if (c == u'\n')
            out += QStringLiteral("\\n");
        else if (c == u'\r')
            out += QStringLiteral("\\r");
        else
            out += c;
    }
    return out;
}

QString SettingsBackend::unescapeValue(const QString& stored)
{
    QString out;
    out.reserve(stored.size());
    for (qsizetype i = 0; i < stored.size(); ++i) {
        const QChar c = stored.at(i);
        // A lone backslash at the very end is kept as it is, and an unknown escape such as \x
        // gives just x.
        if (c == u'\\' && i + 1 < stored.size()) {
            const QChar n = stored.at(++i);
            if (n == u'n')
                out += u'\n';
            else if (n == u'r')
                out += u'\r';
            else
                out += n;
        } else {
            out += c;
        }
    }
    return out;
}

SettingsBackend::FileStamp SettingsBackend::stampNow() const
{
    FileStamp stamp;
    struct stat st = {};
    // stat follows links; when it fails, the stamp reports a missing file with every field zero.
    if (::stat(QFile::encodeName(path_).constData(), &st) != 0)
        return stamp;
    stamp.exists = true;
    stamp.device = st.st_dev;
    stamp.inode = st.st_ino;
    stamp.size = st.st_size;
    stamp.modifiedNs = static_cast<qint64>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
    return stamp;
}

void SettingsBackend::refresh() const
{
    const FileStamp now = stampNow();
    // loaded_ forces the first parse even when the file is missing and its stamp equals the
    // default one.
    if (loaded_ && now == stamp_)
        return;
    loaded_ = true;
    stamp_ = now;
    values_.clear();
    index_.clear();
    QByteArray bytes;
    if (!now.exists || !qm::platform::readWholeFile(path_, bytes))
        return;
    const QString text = QString::fromUtf8(bytes);
    for (QStringView line : QStringView(text).split(u'\n')) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        const qsizetype eq = line.indexOf(u'=');
        // eq <= 0 drops lines without '=' and lines that start with it. The value is everything
        // after the first '=', so it may itself contain '='.
        if (eq <= 0)
            continue; // header, blank or unreadable line
        const QString name = line.left(eq).trimmed().toString();
        if (name.isEmpty() || name.startsWith(u'[') || name.contains(QChar(0)))
            continue;
        const QString key = folded(name);
        if (index_.contains(key))
            continue; // the first of two copies counts
        index_.insert(key, values_.size());
        values_.emplace_back(name, unescapeValue(line.mid(eq + 1).toString()));
    }
}

std::vector<std::pair<QString, QString>> SettingsBackend::readAll() const
{
    refresh();
    return values_;
}

std::optional<QString> SettingsBackend::read(const QString& name) const
{
    refresh();
    const auto it = index_.constFind(folded(name));
    if (it == index_.constEnd())
        return std::nullopt;
    return values_[*it].second;
}

SettingsBackend::WriteResult SettingsBackend::write(const QString& name, const QString& value,
                                                    QString* reason)
{
    if (name.trimmed().isEmpty() || name.contains(u'=') || name.contains(u'\n') ||
        name.contains(u'\r')) {
        if (reason)
            *reason = QStringLiteral("Invalid setting name");
        return WriteResult::CannotSetValue;
    }

    refresh();
    const QString key = folded(name);
    const auto it = index_.constFind(key);
    if (it != index_.constEnd()) {
        // The in-memory value is replaced before the file is touched, so a later failure does not
        // undo it.
        values_[*it].second = value; // keep the name as first written
    } else {
        index_.insert(key, values_.size());
        values_.emplace_back(name, value);
    }

    const QFileInfo info(path_);
    if (!QDir().mkpath(info.absolutePath())) {
        if (reason)
            *reason = QStringLiteral("Cannot create the folder %1").arg(info.absolutePath());
        return WriteResult::CannotOpenStore;
    }
    QString out = kHeader + u'\n';
    for (const auto& v : values_)
        out += v.first + u'=' + escapeValue(v.second) + u'\n';
    if (!qm::platform::writeFileSafely(path_, out.toUtf8(), reason))
        return WriteResult::CannotSetValue;
    // Taking the stamp of the file just written keeps the next refresh from parsing our own write
    // again.
    stamp_ = stampNow();
    return WriteResult::Ok;
}

} // namespace qm::platform
