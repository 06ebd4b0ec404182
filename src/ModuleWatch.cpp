/*
 * Polls a module file by its stamp and reads it once two looks agree, then compares the stamp
 * again after the read. Each look replaces seen_, while handled_ moves only after a whole read, so
 * a disturbed read is retried.
 */
#include "ModuleWatch.h"

#include <fstream>
#include <iterator>
#include <utility>

#include "ModuleImage.h"

namespace Dev {

FileStamp StampOf(const std::filesystem::path& file) {
    std::error_code error;
    FileStamp stamp;
    stamp.size = std::filesystem::file_size(file, error);
    // A file that vanishes between the calls gives the default stamp, never a half-filled one.
    if (error) return {};
    stamp.written = std::filesystem::last_write_time(file, error);
    if (error) return {};
    stamp.exists = true;
    return stamp;
}

std::string ReadFileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

ModuleWatch::ModuleWatch(std::filesystem::path file, FileStamp running)
    : file_(std::move(file)), handled_(running), seen_(running) {}

ModuleWatch::Result ModuleWatch::Poll(Clock::time_point now) {
    if (looked_ && now - lastLook_ < Interval) return {};
    looked_ = true;
    lastLook_ = now;

    const FileStamp stamp = StampOf(file_);
    // With looks at 50, 100 and 150 ms, a file last written at 60 is noticed at 100 and read at
    // 150.
    const FileStamp previous = std::exchange(seen_, stamp);
    // Gone (a linker removes the old output first), unchanged, or still
    // being written.
    if (!stamp.exists || stamp == handled_ || stamp != previous) return {};

    std::string bytes = ReadFileBytes(file_);
    // Written to while it was read: the next looks see it settle again.
    if (StampOf(file_) != stamp || bytes.size() != stamp.size) return {};
    // Set before the check, so a refused build is reported once, not at every look.
    handled_ = stamp;

    std::string problem = ModuleImage::Problem(bytes);
    if (!problem.empty()) return {Found::Refused, {}, std::move(problem)};
    return {Found::NewBuild, std::move(bytes), {}};
}

}  // namespace Dev
