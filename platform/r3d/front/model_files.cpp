/*
 * Takes a stamp of a path's type, size and write time, and keeps the stamps of failed loads so
 * that the loader can skip a file that has not changed since.
 */
#include "model_files.h"

#include <map>

#include "notices.h"

namespace r3d {

namespace {

// Path as given -> how the file looked when its load failed.
std::map<std::string, FileStamp> Failures;

}  // namespace

FileStamp StampOf(const std::string& path) {
    namespace fs = std::filesystem;
    FileStamp stamp;
    std::error_code ec;
    fs::file_status status = fs::status(path, ec);
    // An error while looking counts as not found, so nothing throws and RefusedType lets the path
    // through.
    stamp.type = ec ? fs::file_type::not_found : status.type();
    if (stamp.type == fs::file_type::regular) {
        stamp.size = fs::file_size(path, ec);
        stamp.time = fs::last_write_time(path, ec);
    }
    return stamp;
}

const char* RefusedType(std::filesystem::file_type type) {
    using std::filesystem::file_type;
    // StampOf follows symbolic links, so a link to a directory is refused as a directory.
    switch (type) {
        case file_type::directory: return "a directory";
        case file_type::fifo: return "a FIFO (named pipe)";
        case file_type::block: return "a block device";
        case file_type::character: return "a character device";
        case file_type::socket: return "a socket";
        case file_type::unknown: return "of an unknown kind";
        default: return nullptr;
    }
}

bool FailedBefore(const std::string& path, const FileStamp& stamp) {
    auto it = Failures.find(path);
    // For anything but a regular file, size and time keep their defaults, so a missing file
    // matches its old failure until something appears there.
    return it != Failures.end() && it->second == stamp;
}

void RememberFailure(const std::string& path, const FileStamp& stamp) { Failures[path] = stamp; }
void ForgetFailure(const std::string& path) { Failures.erase(path); }
void ForgetFailures() { Failures.clear(); }

void SayModelNotLoaded(const std::string& path, const std::string& reason) {
    Say("could not load model \"" + path + "\": " + reason);
}

}  // namespace r3d
