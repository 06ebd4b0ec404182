#include <SDL.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "StopSignals.h"
#include "Windows.h"

namespace Windows {

namespace {

// Shows the box in a child process leading a process group of its own, and
// waits for it; the reason when it could not be shown, else empty. SDL's own
// wait for its box restarts across signals, so a box shown in this process
// would outlast any polite request to end; the child's group, whatever SDL
// forks in it included, is what StopSignals kills instead.
std::string ShowInChild(Uint32 flags, const char* caption, const char* text, SDL_Window* parent) {
    int channel[2];
    if (pipe2(channel, O_CLOEXEC) != 0) return std::string("no pipe to the box's process: ") + std::strerror(errno);
    const pid_t host = getpid();
    const pid_t child = fork();
    if (child < 0) {
        close(channel[0]);
        close(channel[1]);
        return std::string("no process for the box: ") + std::strerror(errno);
    }
    if (child == 0) {
        setpgid(0, 0);
        for (int signal : {SIGTERM, SIGINT, SIGHUP}) ::signal(signal, SIG_DFL);
        // Killed outright (SIGKILL), the host could not take its box along.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != host) _exit(1);
        close(channel[0]);
        if (SDL_ShowSimpleMessageBox(flags, caption, text, parent) != 0) {
            const char* error = SDL_GetError();
            [[maybe_unused]] ssize_t ignored = write(channel[1], error, std::strlen(error));
        }
        _exit(0);
    }
    // Both sides set the group: a request may come before the child runs.
    setpgid(child, child);
    StopSignals::WatchBox(child);
    close(channel[1]);
    std::string failure;
    char chunk[256];
    for (ssize_t got; (got = read(channel[0], chunk, sizeof chunk)) != 0;) {
        if (got < 0 && errno != EINTR) break;
        if (got > 0) failure.append(chunk, static_cast<std::size_t>(got));
    }
    close(channel[0]);
    // Waited for but not yet reaped: its group id cannot be handed on while
    // a request may still kill it.
    siginfo_t ended{};
    while (waitid(P_PID, child, &ended, WEXITED | WNOWAIT) != 0 && errno == EINTR) {
    }
    StopSignals::WatchBox(0);
    waitpid(child, nullptr, 0);
    return failure;
}

}  // namespace

int MessageBoxA(void* /*owner*/, const char* text, const char* caption, unsigned int type) {
    std::fprintf(stderr, "%s: %s\n", caption, text);
    std::fflush(stderr);
    Uint32 flags = (type & MB_ICONERROR) ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_INFORMATION;
    // Attach to the window when one is open so the box stays on top of it.
    SDL_Window* parent = SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GL_GetCurrentWindow() : nullptr;
    // Without a display, or on an X server without core fonts, the box fails
    // at once; the message is already out, so say why no box followed.
    const std::string failure = ShowInChild(flags, caption, text, parent);
    if (!failure.empty()) {
        std::fprintf(stderr, "The error box could not be shown: %s\n", failure.c_str());
        std::fflush(stderr);
    }
    return 1;
}

}  // namespace Windows
