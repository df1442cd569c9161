#include "platform/settings_backend.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

const QString kHeader = QStringLiteral("[Quillmate]");

bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

SettingsBackend::SettingsBackend(QString filePath) : path_(std::move(filePath)) {}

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

std::vector<std::pair<QString, QString>> SettingsBackend::readAll() const
{
    std::vector<std::pair<QString, QString>> values;
    QFile f(path_);
    if (!f.open(QIODevice::ReadOnly))
        return values;
    const QByteArray bytes = f.readAll();
    const QString text = QString::fromUtf8(bytes);
    for (QStringView line : QStringView(text).split(u'\n')) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        const qsizetype eq = line.indexOf(u'=');
        if (eq <= 0)
            continue; // header, blank or unreadable line
        const QString name = line.left(eq).trimmed().toString();
        if (name.isEmpty() || name.startsWith(u'[') || name.contains(QChar(0)))
            continue;
        bool seen = false;
        for (const auto& v : values) {
            if (sameName(v.first, name)) {
                seen = true;
                break;
            }
        }
        if (!seen)
            values.emplace_back(name, unescapeValue(line.mid(eq + 1).toString()));
    }
    return values;
}

std::optional<QString> SettingsBackend::read(const QString& name) const
{
    for (const auto& v : readAll()) {
        if (sameName(v.first, name))
            return v.second;
    }
    return std::nullopt;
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
    const QFileInfo info(path_);
    if (!QDir().mkpath(info.absolutePath())) {
        if (reason)
            *reason = QStringLiteral("Cannot create the folder %1").arg(info.absolutePath());
        return WriteResult::CannotOpenStore;
    }

    auto values = readAll();
    bool replaced = false;
    for (auto& v : values) {
        if (sameName(v.first, name)) {
            v.second = value; // keep the name as first written
            replaced = true;
            break;
        }
    }
    if (!replaced)
        values.emplace_back(name, value);

    QString out = kHeader + u'\n';
    for (const auto& v : values)
        out += v.first + u'=' + escapeValue(v.second) + u'\n';

    QSaveFile file(path_);
    if (!file.open(QIODevice::WriteOnly)) {
        if (reason)
            *reason = file.errorString();
        return WriteResult::CannotOpenStore;
    }
    const QByteArray bytes = out.toUtf8();
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        if (reason)
            *reason = file.errorString();
        file.cancelWriting();
        return WriteResult::CannotSetValue;
    }
    return WriteResult::Ok;
}
