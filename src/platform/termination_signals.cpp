#include "platform/termination_signals.h"

#include <QSocketNotifier>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace qm::platform {

namespace {

// A signal handler can reach nothing but process-wide state; this is the write
// end of the pipe.
std::atomic<int> gWriteFd{-1};

extern "C" void onTerminationSignal(int signalNumber)
{
    const int saved = errno;
    const int fd = gWriteFd.load();
    if (fd >= 0) {
        const unsigned char byte = static_cast<unsigned char>(signalNumber);
        // A full pipe means a signal is already waiting to be handled; losing this
        // one is fine.
        [[maybe_unused]] const auto written = ::write(fd, &byte, 1);
    }
    errno = saved;
}

} // namespace

TerminationSignals::TerminationSignals(std::initializer_list<int> signalNumbers, QObject* parent)
    : QObject(parent)
{
    int fds[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, fds) != 0)
        return;
    int expected = -1;
    if (!gWriteFd.compare_exchange_strong(expected, fds[1])) {
        // Another instance owns the handlers.
        ::close(fds[0]);
        ::close(fds[1]);
        return;
    }
    readFd_ = fds[0];
    signals_.assign(signalNumbers.begin(), signalNumbers.end());
    for (const int signalNumber : signals_) {
        struct sigaction action = {};
        action.sa_handler = onTerminationSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        ::sigaction(signalNumber, &action, nullptr);
    }
    notifier_ = new QSocketNotifier(readFd_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &TerminationSignals::readPending);
}

TerminationSignals::~TerminationSignals()
{
    if (readFd_ < 0)
        return;
    // Without us the signals end the process again, as they do by default.
    for (const int signalNumber : signals_)
        ::signal(signalNumber, SIG_DFL);
    const int writeFd = gWriteFd.exchange(-1);
    delete notifier_;
    ::close(readFd_);
    if (writeFd >= 0)
        ::close(writeFd);
}

void TerminationSignals::readPending()
{
    unsigned char byte = 0;
    while (::read(readFd_, &byte, 1) == 1)
        emit received(byte);
}

} // namespace qm::platform
