// A file written completely or not at all. The bytes go to a temporary file
// beside the target; every write is checked, the data is flushed to the disk
// and the file closed, and only then is it renamed over the target. A full
// disk, a missing directory or a crash half-way leave the target as it was
// (absent, or the previous version) and no temporary behind.
#pragma once

#include <cstddef>
#include <string>

namespace Os {

class AtomicFile {
public:
    // Creates the temporary file; Error() tells when that failed.
    explicit AtomicFile(std::string target);
    // Removes the temporary file unless Commit succeeded.
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // Appends `size` bytes; false (and nothing more is written) after any
    // failure.
    bool Write(const void* data, std::size_t size);
    // Flushes, closes and renames the temporary file over the target. False
    // after any failure, this one's or an earlier one's.
    bool Commit();

    // The errno of the first failure; 0 when nothing has failed.
    int Error() const { return error_; }

private:
    bool Fail();

    std::string target_;
    std::string temporary_;
    int fd_ = -1;
    int error_ = 0;
    bool created_ = false;
    bool committed_ = false;
};

}  // namespace Os
