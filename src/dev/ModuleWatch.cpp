#include "ModuleWatch.h"

#include <fstream>
#include <utility>

#include "ModuleImage.h"

namespace Dev {

FileStamp StampOf(const std::filesystem::path& file) {
    std::error_code error;
    FileStamp stamp;
    stamp.size = std::filesystem::file_size(file, error);
    if (error) return {};
    stamp.written = std::filesystem::last_write_time(file, error);
    if (error) return {};
    stamp.exists = true;
    return stamp;
}

std::string ReadFileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) return {};
    std::string bytes(static_cast<std::size_t>(in.tellg()), '\0');
    in.seekg(0);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

ModuleWatch::ModuleWatch(std::filesystem::path file, FileStamp running)
    : file_(std::move(file)), handled_(running), seen_(running) {}

ModuleWatch::Result ModuleWatch::Poll(Clock::time_point now) {
    const FileStamp stamp = StampOf(file_);
    if (stamp != seen_) {
        // Changed since the last look: still being written, perhaps.
        seen_ = stamp;
        seenSince_ = now;
        return {};
    }
    // Gone (a linker removes the old output first), handled, or not settled.
    if (!stamp.exists || stamp == handled_ || now - seenSince_ < Settle) return {};
    // Looked unfinished: looked at again once it has stayed so for Patience.
    if (stamp == unfinished_ && now - seenSince_ < Patience) return {};

    std::string bytes = ReadFileBytes(file_);
    // Written to while it was read: the next looks see it settle again.
    if (StampOf(file_) != stamp || bytes.size() != stamp.size) return {};

    std::string problem = ModuleImage::Problem(bytes);
    // A linker that truncated its output, or has not written its end yet,
    // is still at work: nothing to say until the file stays so.
    if (!problem.empty() && now - seenSince_ < Patience && ModuleImage::Unfinished(bytes)) {
        unfinished_ = stamp;
        return {};
    }
    handled_ = stamp;
    if (!problem.empty()) return {Found::Refused, {}, std::move(problem)};
    return {Found::NewBuild, std::move(bytes), {}};
}

}  // namespace Dev
