// Files for the renderer's tests, written into a temporary directory of the
// test process, and standard error read back. No GL.
#pragma once

#include <filesystem>
#include <string>

namespace r3dtest {

std::filesystem::path TempDir();
// Writes `text` to TempDir() / name (making directories on the way); its path.
std::string WriteFile(const std::string& name, const std::string& text);

// Captures what is written to standard error (file descriptor 2) meanwhile.
class StderrCapture {
public:
    StderrCapture();
    ~StderrCapture();
    std::string Finish();  // stops capturing and returns the text

private:
    int saved_ = -1;
    std::string path_;
    bool done_ = false;
};

}  // namespace r3dtest
