#pragma once

#include <QObject>
#include <QString>

class QLocalServer;
class QLocalSocket;

namespace qm::platform {

// One running copy of the program per user folder. The running copy listens on a local socket
// in the user's runtime folder (readable by its owner only); a second start hands its document
// to it and ends, so two copies never fight over the same back-ups and settings.
class RunningCopy : public QObject {
    Q_OBJECT
public:
    // What a start hands to the running copy.
    enum class Request : quint8 {
        Show = 1,       // no document: bring the window forward
        Open = 2,       // open the named document
        Unreadable = 3, // a name that cannot be read as text (its shown form)
    };

    // What came of handing over.
    enum class HandOver {
        Handed,      // the running copy took it: this start ends
        NoneRunning, // nobody listens (or a crash left the socket): become the running copy
        StartAlone,  // the socket is not ours or nobody answers: start, but do not listen
    };

    explicit RunningCopy(QString socketPath, QObject* parent = nullptr);
    ~RunningCopy() override;

    RunningCopy(const RunningCopy&) = delete;
    RunningCopy& operator=(const RunningCopy&) = delete;

    // The socket of the copy that writes into userFolder, in runtimeFolder (empty: the
    // desktop's runtime folder). Named after the user folder, so two portable copies each
    // have their own.
    static QString socketPathFor(const QString& runtimeFolder, const QString& userFolder);

    // Gives the running copy the request, waiting at most waitMs for each step.
    HandOver handOver(Request request, const QString& name, int waitMs = 3000);

    // Becomes the running copy, replacing a socket a crash left behind. False, with the
    // reason, when something else holds the socket's place.
    bool listen(QString* reason = nullptr);

signals:
    // A later start's request, in the order they came.
    void requested(qm::platform::RunningCopy::Request request, const QString& name);

private:
    void accept();
    void readFrom(QLocalSocket* socket);

    QString path_;
    QLocalServer* server_ = nullptr;
};

} // namespace qm::platform
