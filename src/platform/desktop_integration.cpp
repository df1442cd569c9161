#include "platform/desktop_integration.h"

#include "platform/safe_file_write.h"

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>

namespace qm::platform {

namespace {

bool writeFile(const QString& path, const QByteArray& bytes, QString* error)
{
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
    p.waitForFinished(10000);
}

} // namespace

DesktopIntegration::DesktopIntegration(QString dataHome) : dataHome_(std::move(dataHome)) {}

QString DesktopIntegration::defaultDataHome()
{
    const QString env = QProcessEnvironment::systemEnvironment().value(QStringLiteral("XDG_DATA_HOME"));
    return env.isEmpty() ? QDir::homePath() + QStringLiteral("/.local/share") : env;
}

bool DesktopIntegration::WriteClassKey(const QString& keyPath, const QString& valueName,
                                       const QString& text)
{
    if (keyPath.isEmpty())
        return false;
    QString key = keyPath.toLower();
    if (!valueName.isEmpty())
        key += u'@' + valueName.toLower();
    entries_.insert(key, text);
    return true;
}

QString DesktopIntegration::mimePackagePath() const
{
    return dataHome_ + QStringLiteral("/mime/packages/quillmate.xml");
}

QString DesktopIntegration::desktopEntryPath() const
{
    return dataHome_ + QStringLiteral("/applications/quillmate.desktop");
}

QString DesktopIntegration::execLineFor(const QString& command)
{
    QString program = command.trimmed();
    if (program.endsWith(QStringLiteral("%1")))
        program.chop(2);
    program = program.trimmed();
    if (program.size() >= 2 && program.startsWith(u'"') && program.endsWith(u'"'))
        program = program.mid(1, program.size() - 2);
    // Desktop entry quoting: an argument with reserved characters goes inside double quotes,
    // where the quote, backtick, dollar and backslash take a backslash before them; the key
    // file then doubles every backslash again.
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
    quoted.replace(u'\\', QStringLiteral("\\\\"));
    return quoted + QStringLiteral(" %f");
}

bool DesktopIntegration::NotifyAssociationsChanged(QString* error)
{
    if (dataHome_.isEmpty())
        return true;
    const QString typeName = entries_.value(QStringLiteral(".qmr"), QStringLiteral("Quillmate Document"));
    const QString comment = entries_.value(typeName.toLower(), typeName);
    QString icon = entries_.value(typeName.toLower() + QStringLiteral("\\defaulticon"));
    // "path,0" names the first icon in a file; a .desktop entry names the file itself.
    const qsizetype comma = icon.lastIndexOf(u',');
    if (comma > 0)
        icon = icon.left(comma);
    const QString command =
        entries_.value(typeName.toLower() + QStringLiteral("\\shell\\open\\command"));

    const QByteArray mime =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                       "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
                       "  <mime-type type=\"%1\">\n"
                       "    <comment>%2</comment>\n"
                       "    <glob pattern=\"*.qmr\"/>\n"
                       "  </mime-type>\n"
                       "</mime-info>\n")
            .arg(QString::fromLatin1(kMimeType), xmlEscape(comment))
            .toUtf8();
    if (!writeFile(mimePackagePath(), mime, error))
        return false;

    QString desktop = QStringLiteral("[Desktop Entry]\nType=Application\nName=Quillmate\n"
                                     "GenericName=Talking word processor\n"
                                     "Comment=Open a %1\n")
                          .arg(comment);
    if (!command.isEmpty())
        desktop += QStringLiteral("Exec=%1\n").arg(execLineFor(command));
    if (!icon.isEmpty())
        desktop += QStringLiteral("Icon=%1\n").arg(icon);
    desktop += QStringLiteral("Terminal=false\nCategories=Office;WordProcessor;Education;\n"
                              "MimeType=%1;\n")
                   .arg(QString::fromLatin1(kMimeType));
    if (!writeFile(desktopEntryPath(), desktop.toUtf8(), error))
        return false;

    runTool(QStringLiteral("update-mime-database"), {dataHome_ + QStringLiteral("/mime")});
    runTool(QStringLiteral("update-desktop-database"), {dataHome_ + QStringLiteral("/applications")});
    return true;
}

} // namespace qm::platform
