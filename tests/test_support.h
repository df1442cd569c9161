#pragma once

#include <QString>
#include <QTemporaryDir>

namespace qmtest {

// The program folder the build produced (share/quillmate in the build tree).
QString buildShareDir();

// A private home for one test: QUILLMATE_HOME, XDG_CONFIG_HOME and XDG_DATA_HOME all point
// into a fresh temporary folder for the lifetime of the object, and are restored afterwards.
class TempHome {
public:
    TempHome();
    ~TempHome();
    TempHome(const TempHome&) = delete;
    TempHome& operator=(const TempHome&) = delete;

    QString path() const { return dir_.path(); }
    QString configHome() const { return dir_.path() + "/config"; }
    QString dataHome() const { return dir_.path() + "/data"; }
    // The desktop's documents folder (XDG_DOCUMENTS_DIR).
    QString documentsHome() const { return dir_.path() + "/Documents"; }

private:
    QTemporaryDir dir_;
    QByteArray oldQmHome_, oldConfig_, oldData_;
    bool hadQmHome_ = false, hadConfig_ = false, hadData_ = false;
};

// Writes bytes to a new file (replacing it); false when it could not be written.
bool writeFile(const QString& path, const QByteArray& bytes);
// A whole file's bytes; empty when it cannot be read.
QByteArray readFile(const QString& path);

// The offscreen screen is small, so the real program would first offer a larger one and wait for
// an answer: tests that start the program answer it beforehand in its settings file.
bool answerScreenOffer(const QString& configFile);

// A tiny file system of its own (tmpfs) for full-disk tests. Mounting needs root; where it is
// not allowed, mounted() is false and the test says it was skipped.
class SmallDisk {
public:
    explicit SmallDisk(int kib);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return mounted_; }
    QString path() const { return dir_.path(); }
    // Fills the disk to the last byte with a file named "filler".
    void fill();

private:
    QTemporaryDir dir_;
    bool mounted_ = false;
};

} // namespace qmtest
