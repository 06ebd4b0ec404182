// Watches a module file for new builds: a rebuild replaces the file, and a
// linker writes its output progressively, so a new build is handed out only
// once the file has stayed the same over two looks and its bytes make a
// whole shared library.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>

namespace Dev {

// What one look at a file finds: whether it is there, its size and when it
// was last written.
struct FileStamp {
    bool exists = false;
    std::uintmax_t size = 0;
    std::filesystem::file_time_type written{};

    bool operator==(const FileStamp&) const = default;
};

FileStamp StampOf(const std::filesystem::path& file);

class ModuleWatch {
public:
    using Clock = std::chrono::steady_clock;
    // Between two looks at the file. A new build is noticed within one
    // interval and handed out on the next look.
    static constexpr Clock::duration Interval = std::chrono::milliseconds(50);

    enum class Found {
        Nothing,   // no new build (yet)
        NewBuild,  // `bytes` hold a complete new build
        Refused,   // a new, settled file that is no loadable build: `reason` says why
    };
    struct Result {
        Found found = Found::Nothing;
        std::string bytes;
        std::string reason;
    };

    // `running`: the stamp of the build loaded now, which is no new build.
    ModuleWatch(std::filesystem::path file, FileStamp running);

    // Looks at the file when an interval has passed since the last look. A
    // settled file is handed out once, NewBuild or Refused; it is not looked
    // at again until it changes.
    Result Poll(Clock::time_point now);

    const std::filesystem::path& File() const { return file_; }

private:
    std::filesystem::path file_;
    FileStamp handled_;  // the file last handed out (or the running build)
    FileStamp seen_;     // what the last look found
    Clock::time_point lastLook_{};
    bool looked_ = false;
};

// The whole file; empty when it cannot be read.
std::string ReadFileBytes(const std::filesystem::path& file);

}  // namespace Dev
