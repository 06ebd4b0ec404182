// Loading new builds of the running module into the developers' host. The
// scene, the buffers, the lights, the camera and every instance variable
// live in the host and stay as they are; a new build gets the bridge entries,
// then its optional reload(), and ticks from the next frame on. init is not
// called again.
//
// Every build, the first included, is loaded from a copy of the module file
// under a path of its own, so the loader never hands back an image it holds
// already and a linker may rewrite the file in any way. Builds are never
// unloaded: values an old build boxed into host variables are managed by
// that build's code (copying, destroying and naming their type), and its
// tables hold the entries, so its code must outlive them. Each reload keeps
// one more mapped image (about the library's loaded size) and the old
// build's own statics.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "ModuleWatch.h"

namespace Dev {

class HotReload {
public:
    // `moduleFile`: the module file to watch, an absolute path.
    explicit HotReload(std::filesystem::path moduleFile);

    // The file for start-up to load: a fresh copy of the module file, or the
    // file itself when it cannot be read (start-up then fails as it always
    // does).
    std::string FirstBuild();
    // After start-up has loaded the first build: keeps it for good.
    void Started();

    struct Outcome {
        bool loaded = false;  // a new build runs from the next frame on
        std::string message;  // one line for the user, or empty
    };
    // Between frames: looks for a new build and loads it. A build that
    // cannot be loaded leaves the running one in place; the message says
    // why. Its global objects are built first in a copy of the process, so
    // one that throws or calls the host early is refused the same way. An
    // exception from its registration or reload() is a module error
    // (CallGame): fatal, or, under --watch, the new build is paused until
    // the next one.
    Outcome BetweenFrames(ModuleWatch::Clock::time_point now = ModuleWatch::Clock::now());

    const std::filesystem::path& File() const { return file_; }

private:
    // Empty when the build runs now, else why it does not.
    std::string Load(const std::string& bytes);

    std::filesystem::path file_;
    std::unique_ptr<ModuleWatch> watch_;
    std::filesystem::path running_;  // the running build's copy
};

}  // namespace Dev
