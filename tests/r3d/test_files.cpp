/*
 * Gives tests a scratch directory per process and diverts descriptor 2 into a file there until the
 * capture finishes.
 */
#include "test_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace r3dtest {

std::filesystem::path TempDir() {
    static std::filesystem::path dir = [] {
        auto d = std::filesystem::temp_directory_path() /
                 ("r3d-tests-" + std::to_string((long)getpid()));
        std::filesystem::create_directories(d);
        return d;
    }();
    return dir;
}

std::string WriteFile(const std::string& name, const std::string& text) {
    std::filesystem::path path = TempDir() / name;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
}

StderrCapture::StderrCapture() {
    // Text buffered before the capture must go to the old target, not into the file.
    std::fflush(stderr);
    path_ = (TempDir() / ("stderr-" + std::to_string(rand()))).string();
    int fd = open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    saved_ = dup(2);
    dup2(fd, 2);
    close(fd);
}

StderrCapture::~StderrCapture() { Finish(); }

std::string StderrCapture::Finish() {
    // The destructor calls this again after an explicit Finish; the guard keeps `saved_` from
    // being restored and closed twice.
    if (done_) return "";
    done_ = true;
    // Flushed while descriptor 2 still points at the file, or buffered text would miss it.
    std::fflush(stderr);
    dup2(saved_, 2);
    close(saved_);
    std::ifstream in(path_);
    std::stringstream text;
    text << in.rdbuf();
    std::filesystem::remove(path_);
    return text.str();
}

}  // namespace r3dtest
