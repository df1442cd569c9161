/*
 * Reads a whole file into memory, giving QFile's error text when opening or reading fails.
 */
#include "platform/read_whole_file.h"

#include <QFile>

namespace qm::platform {

bool readWholeFile(const QString& path, QByteArray& bytes, QString* reason)
{
    QFile f(path);
    if (f.open(QIODevice::ReadOnly)) {
        bytes = f.readAll();
        // Checked after readAll because a read can fail part way after a successful open.
        if (f.error() == QFileDevice::NoError)
            return true;
    }
    if (reason)
        *reason = f.errorString();
    return false;
}

} // namespace qm::platform
