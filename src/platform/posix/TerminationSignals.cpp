#include "platform/TerminationSignals.h"

#include <QObject>
#include <QPointer>
#include <QSocketNotifier>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {
// Close-on-exec: a child process (the sound's) must not hold our signal channel.
int signalPipe[2] = {-1, -1};
QPointer<QSocketNotifier> listener;

// Only async-signal-safe work here: the UI thread picks the byte up.
void onSignal(int number) {
    const char byte = char(number);
    [[maybe_unused]] ssize_t written = ::write(signalPipe[0], &byte, 1);
}
} // namespace

void onTerminationSignal(QObject* context, std::function<void()> handler) {
    if (signalPipe[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) != 0)
        return;
    // A later handler takes the earlier one's place (the start's gives way to the window's); a
    // signal not yet picked up stays in the channel for it.
    if (listener) {
        listener->setEnabled(false);
        listener->deleteLater();
    }
    auto* notifier = new QSocketNotifier(signalPipe[1], QSocketNotifier::Read, context);
    listener = notifier;
    QObject::connect(notifier, &QSocketNotifier::activated, context,
                     [notifier, handler = std::move(handler)] {
                         char byte = 0;
                         [[maybe_unused]] ssize_t got = ::read(signalPipe[1], &byte, 1);
                         notifier->setEnabled(false); // the first signal ends the program
                         handler();
                     });
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);
    // Ctrl+C in the terminal that started the program ends it like SIGTERM, saving first.
    sigaction(SIGINT, &action, nullptr);
}
