// Start-up time and peak memory of the host, measured from outside.
//
//   startup_probe start <host> <runs>
//     Spawns <host> (built with the stamping sample module, startup_game)
//     <runs> times. The wall clock is read just before the spawn; the module
//     appends the wall clock when init starts and when the first and second
//     ticks start. Prints, in ms from the spawn, the median over the runs:
//     "startup init|tick1|tick2 <median> <min> <max> <runs>".
//   startup_probe memory <host> <seconds>
//     Runs <host> for <seconds>, asks it to close, and prints its peak
//     resident set from the kernel's accounting: "memory <kB>".
//
// The host is asked to close with SIGTERM, which the window layer turns into
// a close request; the probe waits for it and falls back to SIGKILL.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

long long NowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Starts `host` with its output discarded; -1 on failure.
pid_t Spawn(const std::string& host) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    char* argv[] = {const_cast<char*>(host.c_str()), nullptr};
    pid_t pid = -1;
    int error = posix_spawn(&pid, host.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    return error == 0 ? pid : -1;
}

// Asks the host to close and reaps it; its peak resident set in kB.
long Stop(pid_t pid) {
    kill(pid, SIGTERM);
    int status = 0;
    rusage usage{};
    for (int i = 0; i < 100; ++i) {
        if (wait4(pid, &status, WNOHANG, &usage) == pid) return usage.ru_maxrss;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    kill(pid, SIGKILL);
    wait4(pid, &status, 0, &usage);
    return usage.ru_maxrss;
}

std::map<std::string, long long> ReadStamps(const std::string& path) {
    std::map<std::string, long long> stamps;
    std::ifstream in(path);
    std::string what;
    long long ns = 0;
    while (in >> what >> ns) stamps[what] = ns;
    return stamps;
}

void Print(const char* label, const std::string& what, std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    std::size_t mid = ms.size() / 2;
    double median = ms.size() % 2 ? ms[mid] : 0.5 * (ms[mid - 1] + ms[mid]);
    std::printf("%s %s %.1f %.1f %.1f %zu\n", label, what.c_str(), median, ms.front(), ms.back(),
                ms.size());
}

int Start(const std::string& host, int runs) {
    std::string stamp_file =
        (std::filesystem::temp_directory_path() / ("vostrel-startup-" + std::to_string(getpid())))
            .string();
    setenv("VOSTREL_STARTUP_STAMP", stamp_file.c_str(), 1);
    const char* const Marks[] = {"init", "tick1", "tick2"};
    std::map<std::string, std::vector<double>> ms;
    for (int run = 0; run < runs; ++run) {
        std::filesystem::remove(stamp_file);
        long long spawned = NowNs();
        pid_t pid = Spawn(host);
        if (pid < 0) {
            std::fprintf(stderr, "startup_probe: cannot start %s\n", host.c_str());
            return 1;
        }
        std::map<std::string, long long> stamps;
        for (int i = 0; i < 3000 && !stamps.contains("tick2"); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            stamps = ReadStamps(stamp_file);
        }
        Stop(pid);
        if (!stamps.contains("tick2")) {
            std::fprintf(stderr, "startup_probe: no second tick from %s within 30 s\n", host.c_str());
            return 1;
        }
        for (const char* mark : Marks) ms[mark].push_back((stamps[mark] - spawned) / 1e6);
    }
    std::filesystem::remove(stamp_file);
    for (const char* mark : Marks) Print("startup", mark, ms[mark]);
    return 0;
}

int Memory(const std::string& host, double seconds) {
    pid_t pid = Spawn(host);
    if (pid < 0) {
        std::fprintf(stderr, "startup_probe: cannot start %s\n", host.c_str());
        return 1;
    }
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    std::printf("memory %ld\n", Stop(pid));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "start") == 0)
        return Start(argv[2], std::max(1, std::atoi(argv[3])));
    if (argc == 4 && std::strcmp(argv[1], "memory") == 0)
        return Memory(argv[2], std::atof(argv[3]));
    std::fprintf(stderr, "usage: startup_probe start <host> <runs> | memory <host> <seconds>\n");
    return 2;
}
