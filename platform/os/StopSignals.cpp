#include "StopSignals.h"

#include <signal.h>

#include <atomic>

namespace StopSignals {

namespace {

constexpr int Caught[] = {SIGTERM, SIGINT, SIGHUP};

volatile sig_atomic_t received = 0;
// Lock-free, so the handler may read it.
std::atomic<int> boxGroup{0};
static_assert(std::atomic<int>::is_always_lock_free);
bool installed = false;

void OnSignal(int signal) {
    if (received == 0) received = signal;
    const int group = boxGroup.load();
    if (group > 0) kill(-group, SIGKILL);
}

}  // namespace

void Catch() {
    if (installed) return;
    installed = true;
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    for (int signal : Caught) sigaddset(&action.sa_mask, signal);
    // Interrupted calls restart: a request must not make the module's, the
    // renderer's or the X library's reads and writes fail half-way.
    action.sa_flags = SA_RESTART;
    for (int signal : Caught) {
        struct sigaction before {};
        sigaction(signal, nullptr, &before);
        // Ignored on purpose by whoever started us (nohup, a background job):
        // it stays ignored.
        if (before.sa_handler == SIG_IGN) continue;
        sigaction(signal, &action, nullptr);
    }
}

int Received() { return received; }

int ExitCode() { return received == 0 ? 0 : 128 + received; }

const char* Name(int signal) {
    switch (signal) {
        case SIGTERM: return "SIGTERM";
        case SIGINT: return "SIGINT";
        case SIGHUP: return "SIGHUP";
        default: return "another signal";
    }
}

void WatchBox(int group) {
    boxGroup.store(group);
    if (group > 0 && received != 0) kill(-group, SIGKILL);
}

}  // namespace StopSignals
