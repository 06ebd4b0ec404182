// A game's package as a player meets it: the archive the template's package
// step writes, unpacked into an empty folder elsewhere, its libraries, and
// its program started from another working directory.
#pragma once

#include <filesystem>

namespace e2e {

// Packages the template configured and built in `build` against the kit
// installed in `kit`, unpacks the archive under `scratch` (with the build
// and the kit moved out of the way) and plays it, whole and with a part
// missing. Failures are the calling test's.
void PackageAndPlayTheTemplate(const std::filesystem::path& build, const std::filesystem::path& kit,
                               const std::filesystem::path& scratch);

}  // namespace e2e
