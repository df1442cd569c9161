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

private:
    QTemporaryDir dir_;
    QByteArray oldQmHome_, oldConfig_, oldData_;
    bool hadQmHome_ = false, hadConfig_ = false, hadData_ = false;
};

} // namespace qmtest
