// Building a project of a user's own against the package, as the template
// and example suites do: commands with their errors in the captured output,
// values the configure step left in the cache, a module's exports, and a
// scratch directory kept only when the test failed.
#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "harness.h"

namespace e2e {

// Runs a command with its standard error folded into the captured output.
CommandResult RunWithErrors(const std::vector<std::string>& argv, Millis timeout);
// The value of `name` in a configured build's CMakeCache.txt; "" if absent.
std::string CMakeCacheValue(const std::filesystem::path& build, const std::string& name);
// The functions a shared library exports (nm's defined "T" symbols).
std::set<std::string> ExportedFunctions(const std::filesystem::path& module);

// A screen test with a fresh directory under /tmp, removed after a pass and
// kept (and named on stderr) after a failure.
class ScratchDirTest : public ScreenTest {
protected:
    void SetUp() override;
    void TearDown() override;
    std::filesystem::path dir_;
};

}  // namespace e2e
