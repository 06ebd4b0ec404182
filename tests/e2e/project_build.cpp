/*
 * Shell commands and their text output serve the tests here: one helper runs a command, two others
 * parse the CMake cache and nm's listing, and the fixture pairs a directory made in SetUp with its
 * removal in TearDown.
 */
#include "project_build.h"

#include <stdlib.h>

#include <fstream>
#include <iostream>
#include <sstream>

namespace e2e {

namespace fs = std::filesystem;

CommandResult RunWithErrors(const std::vector<std::string>& argv, Millis timeout) {
    std::string line;
    // Quoting keeps spaces and $ literal: {"ls", "a b"} runs as 'ls' 'a b' 2>&1.
    for (const std::string& arg : argv) line += "'" + arg + "' ";
    return RunCommand({"sh", "-c", line + "2>&1"}, timeout);
}

std::string CMakeCacheValue(const fs::path& build, const std::string& name) {
    std::ifstream cache(build / "CMakeCache.txt");
    // The colon stops FOO from matching FOO_DIR; cutting at the first = turns FOO:PATH=/a=b into
    // /a=b.
    for (std::string line; std::getline(cache, line);)
        if (line.starts_with(name + ":")) return line.substr(line.find('=') + 1);
    return "";
}

std::set<std::string> ExportedFunctions(const fs::path& module) {
    std::set<std::string> exported;
    for (const std::string& line : Lines(RunCommand({"nm", "-D", "--defined-only", module.string()}, 10s).out)) {
        std::istringstream fields(line);
        std::string address, kind, name;
        if (fields >> address >> kind >> name && kind == "T") exported.insert(name);
    }
    return exported;
}

void ScratchDirTest::SetUp() {
    ScreenTest::SetUp();
    // mkdtemp writes the final name into this array, so it must be writable.
    char pattern[] = "/tmp/vostrel-project-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
}

void ScratchDirTest::TearDown() {
    if (HasFailure()) {
        std::cerr << "[project] kept for inspection: " << dir_ << "\n";
        return;
    }
    // With an error_code, a failed removal does not throw.
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
}

}  // namespace e2e
