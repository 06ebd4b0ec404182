#include "AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <filesystem>

#include <fmt/format.h>

namespace Os {

namespace {

// Unique within the process; the process id makes it unique beside others.
std::atomic<unsigned> counter{0};

}  // namespace

AtomicFile::AtomicFile(std::string target) : target_(std::move(target)) {
    const std::filesystem::path path(target_);
    // Beside the target, so the rename stays on one file system; hidden,
    // so a listing meanwhile does not show a half-written file.
    temporary_ = (path.parent_path() / fmt::format(".{}.{}-{}.tmp", path.filename().string(), getpid(),
                                                   counter.fetch_add(1)))
                     .string();
    fd_ = open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd_ < 0) error_ = errno;
    created_ = fd_ >= 0;
}

AtomicFile::~AtomicFile() {
    if (fd_ >= 0) close(fd_);
    if (created_ && !committed_) unlink(temporary_.c_str());
}

bool AtomicFile::Fail() {
    if (error_ == 0) error_ = errno;
    return false;
}

bool AtomicFile::Write(const void* data, std::size_t size) {
    if (error_ != 0 || fd_ < 0) return false;
    const auto* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t written = write(fd_, bytes, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            return Fail();
        }
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

bool AtomicFile::Commit() {
    if (error_ != 0 || fd_ < 0) return false;
    // A full disk may show only here: some file systems report it at the
    // flush or at the close, never at the write.
    if (fsync(fd_) != 0) return Fail();
    const int fd = fd_;
    fd_ = -1;
    if (close(fd) != 0) return Fail();
    if (rename(temporary_.c_str(), target_.c_str()) != 0) return Fail();
    committed_ = true;
    return true;
}

}  // namespace Os
