/*
 * Implements the test helpers. TempHome saves three environment variables, points the XDG config
 * and data homes into its temporary folder, unsets QUILLMATE_HOME and writes a user-dirs file that
 * names a private Documents folder. Its destructor restores each variable, or unsets it if it was
 * not set before. SmallDisk mounts a tmpfs of the given size over its temporary folder, and fill
 * writes until no byte fits.
 */
#include "test_support.h"

#include <QDir>

#include <QFile>
#include <QFileInfo>

#include <cstdlib>
#include <sys/mount.h>

namespace qmtest {

QString buildShareDir()
{
    return QStringLiteral(QM_BUILD_SHARE_DIR);
}

namespace {
void saveEnv(const char* name, QByteArray& value, bool& had)
{
    // had tells an unset variable from an empty one, so restoreEnv can unset it rather than set it
    // to empty.
    const char* v = getenv(name);
    had = v != nullptr;
    if (had)
        value = v;
}
void restoreEnv(const char* name, const QByteArray& value, bool had)
{
    if (had)
        setenv(name, value.constData(), 1);
    else
        unsetenv(name);
}
} // namespace

TempHome::TempHome()
{
    saveEnv("QUILLMATE_HOME", oldQmHome_, hadQmHome_);
    saveEnv("XDG_CONFIG_HOME", oldConfig_, hadConfig_);
    saveEnv("XDG_DATA_HOME", oldData_, hadData_);
    // The folders are made before the environment points at them.
    QDir().mkpath(configHome());
    QDir().mkpath(dataHome());
    setenv("XDG_CONFIG_HOME", configHome().toLocal8Bit().constData(), 1);
    setenv("XDG_DATA_HOME", dataHome().toLocal8Bit().constData(), 1);
    unsetenv("QUILLMATE_HOME");
    // The desktop's documents folder, where documents go by default, is private too.
    writeFile(configHome() + QStringLiteral("/user-dirs.dirs"),
              "XDG_DOCUMENTS_DIR=\"" + QFile::encodeName(documentsHome()) + "\"\n");
}

TempHome::~TempHome()
{
    restoreEnv("QUILLMATE_HOME", oldQmHome_, hadQmHome_);
    restoreEnv("XDG_CONFIG_HOME", oldConfig_, hadConfig_);
    restoreEnv("XDG_DATA_HOME", oldData_, hadData_);
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    // True only when every byte was written.
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

bool answerScreenOffer(const QString& configFile)
{
    QDir().mkpath(QFileInfo(configFile).absolutePath());
    QFile f(configFile);
    // An existing settings file gets just the answer appended; a new one also gets the [Quillmate]
    // group line.
    if (f.exists())
        return f.open(QIODevice::Append) && f.write("result=False\n") > 0;
    return f.open(QIODevice::WriteOnly) && f.write("[Quillmate]\nresult=False\n") > 0;
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

SmallDisk::SmallDisk(int kib)
{
    // 64 KiB gives the options "size=64k".
    const QByteArray options = "size=" + QByteArray::number(kib) + "k";
    mounted_ = ::mount("qmtest", QFile::encodeName(dir_.path()).constData(), "tmpfs", 0,
                       options.constData()) == 0;
}

SmallDisk::~SmallDisk()
{
    // MNT_DETACH unmounts even while files on it are still open.
    if (mounted_)
        ::umount2(QFile::encodeName(dir_.path()).constData(), MNT_DETACH);
}

void SmallDisk::fill()
{
    QFile f(dir_.path() + QStringLiteral("/filler"));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        return;
    const QByteArray block(4096, 'x');
    // Whole 4096-byte blocks are written until one falls short, then single bytes until none fits,
    // so the last partial block is used too.
    while (f.write(block) == block.size()) {
    }
    while (f.write("x", 1) == 1) {
    }
}

} // namespace qmtest
