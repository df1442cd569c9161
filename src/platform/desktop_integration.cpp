/*
 * Registers the document type with the desktop by writing a shared-mime-info package and a
 * .desktop entry under the user's XDG data folder. WriteClassKey() collects registry-style keys
 * and values into entries_; mimePackage() and desktopEntry() build the two files' text from them;
 * update() compares that text with the files on disk, removes its own copy where an install
 * already provides the file, and reruns a desktop database tool only for a file it changed.
 * NotifyAssociationsChanged() also creates missing files, while RefreshAssociations() only updates
 * files already there.
 */
#include "platform/desktop_integration.h"

#include "platform/platform_log.h"
#include "platform/read_whole_file.h"
#include "platform/safe_file_write.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>

namespace qm::platform {

namespace {

const QString kMimePackageFile = QStringLiteral("/mime/packages/quillmate.xml");
const QString kDesktopEntryFile = QStringLiteral("/applications/quillmate.desktop");

bool writeFile(const QString& path, const QByteArray& bytes, QString* error)
{
    // Makes the parent folders, such as mime/packages, since this file may be the first one in
    // them.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QString reason;
    if (!qm::platform::writeFileSafely(path, bytes, &reason)) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(path, reason);
        return false;
    }
    return true;
}

QString xmlEscape(QString s)
{
    // The ampersand is replaced first so the entities added after it are not escaped again: "a<b"
    // becomes "a&lt;b", not "a&amp;lt;b".
    return s.replace(u'&', QStringLiteral("&amp;"))
        .replace(u'<', QStringLiteral("&lt;"))
        .replace(u'>', QStringLiteral("&gt;"))
        .replace(u'"', QStringLiteral("&quot;"));
}

// Runs a desktop database tool if it is installed; its failure is not the program's concern.
void runTool(const QString& tool, const QStringList& args)
{
    const QString exe = QStandardPaths::findExecutable(tool);
    if (exe.isEmpty())
        return;
    QProcess p;
    p.start(exe, args);
    // Waits at most ten seconds; if the tool is still running then, the QProcess destructor kills
    // it, and its exit status is not read.
    p.waitForFinished(10000);
}

bool sameContent(const QString& path, const QByteArray& bytes)
{
    QByteArray old;
    // A file that cannot be read counts as different, so update() writes it again.
    return readWholeFile(path, old) && old == bytes;
}

} // namespace

DesktopIntegration::DesktopIntegration(QString dataHome, QStringList dataDirs)
    : dataHome_(std::move(dataHome)), dataDirs_(std::move(dataDirs))
{
}

QString DesktopIntegration::defaultDataHome()
{
    const QString env =
        QProcessEnvironment::systemEnvironment().value(QStringLiteral("XDG_DATA_HOME"));
    return env.isEmpty() ? QDir::homePath() + QStringLiteral("/.local/share") : env;
}

QStringList DesktopIntegration::defaultDataDirs()
{
    const QString env =
        QProcessEnvironment::systemEnvironment().value(QStringLiteral("XDG_DATA_DIRS"));
    if (env.isEmpty())
        return {QStringLiteral("/usr/local/share"), QStringLiteral("/usr/share")};
    return env.split(u':', Qt::SkipEmptyParts);
}

bool DesktopIntegration::WriteClassKey(const QString& keyPath, const QString& valueName,
                                       const QString& text)
{
    if (keyPath.isEmpty())
        return false;
    // Keys are stored lower-case, with the value name after '@': key "Foo\Bar" with value name "X"
    // is stored as "foo\bar@x". An empty value name stores the key's default value, and a later
    // write to the same key replaces the earlier one.
    QString key = keyPath.toLower();
    if (!valueName.isEmpty())
        key += u'@' + valueName.toLower();
    entries_.insert(key, text);
    return true;
}

QString DesktopIntegration::mimePackagePath() const
{
    return dataHome_ + kMimePackageFile;
}

QString DesktopIntegration::desktopEntryPath() const
{
    return dataHome_ + kDesktopEntryFile;
}

QString DesktopIntegration::installedFile(const QString& relativePath) const
{
    // The user's own data folder comes first, as the desktop reads them: a user-wide install
    // (prefix ~/.local) puts its files there.
    QStringList dirs = dataDirs_;
    // An empty data home adds no folder, since relativePath alone would then be tried as a path
    // from the root folder.
    if (!dataHome_.isEmpty())
        dirs.prepend(dataHome_);
    for (const QString& dir : dirs) {
        const QString path = dir + relativePath;
        if (QFileInfo(path).isFile())
            return path;
    }
    return {};
}

QString DesktopIntegration::installedMimePackage() const
{
    return installedFile(QStringLiteral("/mime/packages/") + QLatin1String(kInstalledMimePackage));
}

QString DesktopIntegration::installedDesktopEntry() const
{
    return installedFile(QStringLiteral("/applications/") + QLatin1String(kInstalledDesktopEntry));
}

QString DesktopIntegration::execLineFor(const QString& command)
{
    QString program = command.trimmed();
    // From "\"/opt/x/bin/qm\" %1" the trailing %1 and then the surrounding quotes go, leaving
    // /opt/x/bin/qm.
    if (program.endsWith(QStringLiteral("%1")))
        program.chop(2);
    program = program.trimmed();
    if (program.size() >= 2 && program.startsWith(u'"') && program.endsWith(u'"'))
        program = program.mid(1, program.size() - 2);
    // Desktop entry quoting: an argument with reserved characters goes inside double quotes,
    // where the quote, backtick, dollar and backslash take a backslash before them; the key
    // file then doubles every backslash again, and a literal percent sign is written twice so
    // it is not read as a field code.
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    bool needsQuotes = false;
    for (QChar c : program) {
        if (reserved.contains(c)) {
            needsQuotes = true;
            break;
        }
    }
    QString quoted = program;
    if (needsQuotes) {
        QString inner;
        for (QChar c : program) {
            if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
                inner += u'\\';
            inner += c;
        }
        quoted = u'"' + inner + u'"';
    }
    // Runs after quoting, so a backslash added before a quote is doubled too: the program a"b
    // becomes "a\"b" and then "a\\"b" in the file.
    quoted.replace(u'\\', QStringLiteral("\\\\"));
    quoted.replace(u'%', QStringLiteral("%%"));
    // %f is the desktop entry field code for a single file path, replaced by the document being
    // opened.
    return quoted + QStringLiteral(" %f");
}

QString DesktopIntegration::typeName() const
{
    // The type name is the value stored under the ".qmr" key; lower-cased, it is then the key for
    // the comment, icon and open command.
    return entries_.value(QStringLiteral(".qmr"), QStringLiteral("Quillmate Document"));
}

QByteArray DesktopIntegration::mimePackage() const
{
    // The comment falls back to the type name itself when no description was stored under it.
    const QString comment = entries_.value(typeName().toLower(), typeName());
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
               "  <mime-type type=\"%1\">\n"
               "    <comment>%2</comment>\n"
               "    <sub-class-of type=\"text/rtf\"/>\n"
               "    <glob pattern=\"*.qmr\"/>\n"
               "  </mime-type>\n"
               "</mime-info>\n")
        .arg(QString::fromLatin1(kMimeType), xmlEscape(comment))
        .toUtf8();
}

QByteArray DesktopIntegration::desktopEntry() const
{
    const QString type = typeName().toLower();
    const QString comment = entries_.value(type, typeName());
    QString icon = entries_.value(type + QStringLiteral("\\defaulticon"));
    // "path,0" names the first icon in a file; a .desktop entry names the file itself.
    const qsizetype comma = icon.lastIndexOf(u',');
    // "/p/icon.ico,0" becomes "/p/icon.ico"; a comma at the very start is left alone because comma
    // must be above 0.
    if (comma > 0)
        icon = icon.left(comma);
    const QString command = entries_.value(type + QStringLiteral("\\shell\\open\\command"));

    QString desktop = QStringLiteral("[Desktop Entry]\nType=Application\nName=Quillmate\n"
                                     "GenericName=Talking word processor\n"
                                     "Comment=Open a %1\n")
                          .arg(comment);
    // Without a stored open command the entry gets no Exec line.
    if (!command.isEmpty())
        desktop += QStringLiteral("Exec=%1\n").arg(execLineFor(command));
    if (!icon.isEmpty())
        desktop += QStringLiteral("Icon=%1\n").arg(icon);
    desktop += QStringLiteral("Terminal=false\nCategories=Office;WordProcessor;Education;\n"
                              "MimeType=%1;\n")
                   .arg(QString::fromLatin1(kMimeType));
    return desktop.toUtf8();
}

bool DesktopIntegration::update(WhenMissing missing, QString* error)
{
    struct OwnFile {
        QString path;
        QByteArray content;
        QString installed;
        bool changed = false;
    };
    // Index 0 is the MIME package and 1 the desktop entry; the tool calls after the loop rely on
    // that order.
    OwnFile files[] = {{mimePackagePath(), mimePackage(), installedMimePackage()},
                       {desktopEntryPath(), desktopEntry(), installedDesktopEntry()}};
    for (OwnFile& f : files) {
        const bool exists = QFileInfo::exists(f.path);
        if (!f.installed.isEmpty()) {
            // The install's own file serves the desktop; ours would stand beside it as a
            // second, older registration.
            if (exists) {
                if (!QFile::remove(f.path)) {
                    if (error)
                        *error = QStringLiteral("%1: cannot be removed").arg(f.path);
                    return false;
                }
                qCDebug(lcPlatform) << "removed" << f.path << "in favour of" << f.installed;
                f.changed = true;
            }
            continue;
        }
        // With Leave a missing file stays missing; only files already written are brought up to
        // date.
        if (!exists && missing == WhenMissing::Leave)
            continue;
        // Unchanged content is skipped so that the database tools run only after a real change.
        if (exists && sameContent(f.path, f.content))
            continue;
        if (!writeFile(f.path, f.content, error))
            return false;
        qCDebug(lcPlatform) << "wrote" << f.path;
        f.changed = true;
    }
    // update-mime-database rebuilds its cache from the user's mime folder; runTool() skips a tool
    // that is not installed.
    if (files[0].changed)
        runTool(QStringLiteral("update-mime-database"), {dataHome_ + QStringLiteral("/mime")});
    if (files[1].changed)
        runTool(QStringLiteral("update-desktop-database"),
                {dataHome_ + QStringLiteral("/applications")});
    return true;
}

bool DesktopIntegration::NotifyAssociationsChanged(QString* error)
{
    // With no data home there is nowhere to write, and that counts as success.
    if (dataHome_.isEmpty())
        return true;
    return update(WhenMissing::Write, error);
}

bool DesktopIntegration::RefreshAssociations(QString* error)
{
    const QString command =
        entries_.value(typeName().toLower() + QStringLiteral("\\shell\\open\\command"));
    // Nothing is refreshed until an open command has been stored through WriteClassKey(), and its
    // absence is not an error.
    if (dataHome_.isEmpty() || command.isEmpty())
        return true;
    return update(WhenMissing::Leave, error);
}

} // namespace qm::platform
