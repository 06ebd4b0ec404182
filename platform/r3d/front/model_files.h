// Model files as the front end sees them before a back end parses one.
// What is no regular file (a directory, a FIFO, a device, a socket) is
// refused by its type without being opened: opening a FIFO blocks until
// someone writes to it, and a directory only gives a parser's riddle. A
// file that failed to load is remembered with its size and write time and
// not parsed again until one of them changes: the model library leaks
// memory on some failed parses, and a game that retries a half-written file
// every frame would grow without end.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace r3d {

// What a path named when it was looked at.
struct FileStamp {
    std::filesystem::file_type type = std::filesystem::file_type::not_found;
    std::uintmax_t size = 0;
    std::filesystem::file_time_type time{};
    bool operator==(const FileStamp&) const = default;
};

FileStamp StampOf(const std::string& path);

// "a directory", "a FIFO (named pipe)", ... for what is no model file; null
// for a regular file and for a path that names nothing (the back end says
// it is missing).
const char* RefusedType(std::filesystem::file_type type);

// Whether the load of `path`, which looks like `stamp` now, failed before
// when it looked the same.
bool FailedBefore(const std::string& path, const FileStamp& stamp);
void RememberFailure(const std::string& path, const FileStamp& stamp);
void ForgetFailure(const std::string& path);
// Forgets every failure (ResetFrontEnd).
void ForgetFailures();

// The one line every renderer gives for a model it could not load:
//   R3D: could not load model "<path>": <reason>
void SayModelNotLoaded(const std::string& path, const std::string& reason);

}  // namespace r3d
