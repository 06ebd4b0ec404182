#include "PlayerFiles.h"

#include <filesystem>
#include <fstream>

namespace Player {

namespace {

// The title file's first line, without the carriage return an editor on
// another system leaves there; empty when there is none.
std::string FirstLine(const std::string& file) {
    std::ifstream in(file);
    std::string line;
    if (!std::getline(in, line)) return {};
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

}  // namespace

Files Beside(const std::string& dir, const std::string& program) {
    Files files;
    files.title = FirstLine(dir + TitleFile);
    if (files.title.empty()) files.title = program;
    std::error_code ignored;
    if (std::filesystem::is_regular_file(dir + IconFile, ignored)) files.icon = dir + IconFile;
    files.assets = dir + AssetsDir;
    return files;
}

}  // namespace Player
