#pragma once

#include <QObject>

#include <initializer_list>
#include <vector>

class QSocketNotifier;

namespace qm::platform {

// Turns the signals that end a process from outside (SIGTERM from a logout or
// `kill`, SIGHUP when the terminal goes) into a Qt signal on the UI thread, so
// the program can keep the user's work before it exits. The handler only writes
// the signal's number to a pipe; everything else happens in the event loop. One
// instance per process.
class TerminationSignals : public QObject {
    Q_OBJECT
public:
    explicit TerminationSignals(std::initializer_list<int> signalNumbers,
                                QObject* parent = nullptr);
    ~TerminationSignals() override;

    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

    // False when the pipe or a handler could not be set up; the process then ends
    // on those signals as it would without us.
    bool isActive() const { return notifier_ != nullptr; }

signals:
    void received(int signalNumber);

private:
    void readPending();

    std::vector<int> signals_;
    int readFd_ = -1;
    QSocketNotifier* notifier_ = nullptr;
};

} // namespace qm::platform
