#include "Windows.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include <fmt/format.h>

namespace Windows {

namespace {

int reportEnd = -1;  // in the copy: the writing end of the pipe to the parent

void WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = write(fd, data, size);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return;
        data += written;
        size -= static_cast<std::size_t>(written);
    }
}

std::string ReadAll(int fd) {
    std::string text;
    char buffer[512];
    for (;;) {
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return text;
        text.append(buffer, static_cast<std::size_t>(got));
    }
}

}  // namespace

CopyRun RunInCopy(const std::function<void()>& work) {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) return {false, false, "", fmt::format("no pipe: {}", std::strerror(errno))};
    const pid_t copy = fork();
    if (copy < 0) {
        const int error = errno;
        close(ends[0]);
        close(ends[1]);
        return {false, false, "", fmt::format("no copy of the process: {}", std::strerror(error))};
    }
    if (copy == 0) {
        close(ends[0]);
        reportEnd = ends[1];
        // The host's own handlers would report a fault of the copy as the
        // host's: the copy dies of its signals, and the parent tells.
        for (int number : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGINT, SIGTERM}) std::signal(number, SIG_DFL);
        // A call of exit() in the copy ends it at once, with its code: the
        // exit handlers registered before the copy was made are the host's
        // (its private directories, say) and must run in the host alone.
        on_exit([](int code, void*) { _exit(code); }, nullptr);
        // Whatever happens, the copy never returns into the caller's code:
        // it would go on as a second host.
        try {
            work();
        } catch (...) {
            EndCopy(1, "");
        }
        EndCopy(0, "");
    }
    close(ends[1]);
    CopyRun run{true, false, ReadAll(ends[0]), ""};
    close(ends[0]);
    int status = 0;
    while (waitpid(copy, &status, 0) < 0) {
        if (errno != EINTR) return {true, false, run.report, fmt::format("lost: {}", std::strerror(errno))};
    }
    if (WIFEXITED(status)) {
        run.clean = WEXITSTATUS(status) == 0;
        if (!run.clean) run.ending = fmt::format("exit code {}", WEXITSTATUS(status));
    } else if (WIFSIGNALED(status)) {
        run.ending = fmt::format("signal {} ({})", WTERMSIG(status), strsignal(WTERMSIG(status)));
    }
    return run;
}

void EndCopy(int code, const std::string& report) {
    if (reportEnd >= 0) WriteAll(reportEnd, report.data(), report.size());
    _exit(code);
}

}  // namespace Windows
