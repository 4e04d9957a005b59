/*
 * Carries quit signals from an asynchronous signal handler to the Qt event loop through a
 * non-blocking pipe. The constructor makes the pipe and watches its read end before it installs
 * the handlers, so the read end is already watched when the first byte can arrive. Each signal
 * writes one byte, and readSignal drains every waiting byte and calls the callback once. The
 * destructor puts the default actions back before it closes the pipe.
 */
#include "platform/freedesktop/QuitSignalBridge.h"

#include <QSocketNotifier>
#include <array>
#include <csignal>
#include <fcntl.h>
#include <stdexcept>
#include <unistd.h>
#include <utility>

namespace platform {
namespace {

constexpr std::array<int, 3> kQuitSignals{SIGTERM, SIGINT, SIGHUP};

// The signal handler can reach nothing but this pipe.
std::array<int, 2> signalPipe{-1, -1};

extern "C" void onSignal(int /*signal*/) {
    // The write may change errno under the code the signal interrupted, so its value is put back.
    const int savedErrno = errno;
    const char byte = 1;
    // The pipe is non-blocking, so a full pipe makes this write fail rather than hang inside the
    // handler; a byte lost that way costs nothing, since one waiting byte already brings the
    // callback.
    static_cast<void>(::write(signalPipe[1], &byte, 1));
    errno = savedErrno;
}

void installHandler(int signal) {
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    // With SA_RESTART, system calls that the signal interrupts carry on instead of failing with
    // EINTR.
    action.sa_flags = SA_RESTART;
    sigaction(signal, &action, nullptr);
}

void restoreDefault(int signal) {
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
}

} // namespace

QuitSignalBridge::QuitSignalBridge(std::function<void()> onQuitSignal)
    : onQuitSignal_(std::move(onQuitSignal)) {
    if (::pipe2(signalPipe.data(), O_CLOEXEC | O_NONBLOCK) != 0) {
        throw std::runtime_error("The signal pipe could not be created.");
    }
    notifier_ = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] { readSignal(); });
    for (const int signal : kQuitSignals) {
        installHandler(signal);
    }
}

QuitSignalBridge::~QuitSignalBridge() {
    for (const int signal : kQuitSignals) {
        restoreDefault(signal);
    }
    delete notifier_;
    ::close(signalPipe[0]);
    ::close(signalPipe[1]);
    signalPipe = {-1, -1};
}

void QuitSignalBridge::readSignal() {
    std::array<char, 64> bytes{};
    bool received = false;
    // The loop ends when the empty non-blocking pipe makes read fail, so a burst of several
    // signals gives a single callback.
    while (::read(signalPipe[0], bytes.data(), bytes.size()) > 0) {
        received = true;
    }
    if (received) {
        onQuitSignal_();
    }
}

} // namespace platform
