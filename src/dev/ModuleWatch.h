// Watches a module file for new builds: a rebuild replaces the file, and a
// linker writes its output progressively, so a new build is handed out only
// once the file has stayed the same for a while, over two looks or more, and
// its bytes make a whole shared library. A file that looks unfinished (empty,
// no ELF header yet, parts past its end) is a build in progress: the GNU
// linker truncates its output and may then work a while before writing. It
// is refused only once it has stayed so for longer.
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
    // How long a changed file must stay the same, over two looks or more,
    // before it is taken for a whole build.
    static constexpr Clock::duration Settle = std::chrono::milliseconds(50);
    // How long a file that looks unfinished must stay the same before it is
    // taken for a build that stays bad: longer than a linker leaves its
    // output empty (the template's link: 0.3 to 1.1 s on a busy 2-core
    // machine, all of it between the truncation and the first write).
    static constexpr Clock::duration Patience = std::chrono::seconds(3);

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

    // One look at the file (a stat; called between frames). A changed file
    // is handed out on the first look that finds it unchanged for Settle
    // since a look first saw it so, NewBuild or Refused; one that looks
    // unfinished, only once it has been unchanged for Patience. A file is not
    // handed out again until it changes.
    Result Poll(Clock::time_point now);

    const std::filesystem::path& File() const { return file_; }

private:
    std::filesystem::path file_;
    FileStamp handled_;  // the file last handed out (or the running build)
    FileStamp seen_;     // what the last look found
    FileStamp unfinished_;  // a file found unfinished, waited for
    Clock::time_point seenSince_{};  // when a look first found `seen_`
};

// The whole file; empty when it cannot be read.
std::string ReadFileBytes(const std::filesystem::path& file);

}  // namespace Dev
