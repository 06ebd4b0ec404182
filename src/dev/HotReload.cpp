#include "HotReload.h"

#include <cstdlib>
#include <fstream>

#include <fmt/format.h>

#include "GameCall.h"
#include "Global.h"
#include "ModuleBinding.h"
#include "World.h"

namespace Dev {

namespace {

// The copies live in a directory of the process's own, made on first use and
// removed when the process ends, a Crash included. A copy's file may go while
// its build stays mapped.
class CopyDirectory {
public:
    CopyDirectory() {
        std::string pattern = (std::filesystem::temp_directory_path() / "vostrel-dev-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ~CopyDirectory() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }

    // A path no copy has had: "<n>-<name>"; empty without a directory.
    std::filesystem::path Fresh(const std::filesystem::path& name) {
        if (path_.empty()) return {};
        return path_ / fmt::format("{}-{}", ++count_, name.filename().string());
    }

private:
    std::filesystem::path path_;
    int count_ = 0;
};

CopyDirectory& Copies() {
    static CopyDirectory copies;
    return copies;
}

// `bytes` written to a fresh path; empty when that failed.
std::filesystem::path WriteCopy(const std::filesystem::path& name, const std::string& bytes) {
    std::filesystem::path copy = Copies().Fresh(name);
    if (copy.empty()) return {};
    std::ofstream out(copy, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
        std::error_code ignored;
        std::filesystem::remove(copy, ignored);
        return {};
    }
    return copy;
}

void Remove(const std::filesystem::path& file) {
    std::error_code ignored;
    if (!file.empty()) std::filesystem::remove(file, ignored);
}

}  // namespace

HotReload::HotReload(std::filesystem::path moduleFile) : file_(std::move(moduleFile)) {}

std::string HotReload::FirstBuild() {
    const FileStamp stamp = StampOf(file_);
    watch_ = std::make_unique<ModuleWatch>(file_, stamp);
    std::string bytes = ReadFileBytes(file_);
    if (!stamp.exists || bytes.size() != stamp.size) return file_.string();
    running_ = WriteCopy(file_, bytes);
    return running_.empty() ? file_.string() : running_.string();
}

void HotReload::Started() { PinLibrary(gamelib); }

HotReload::Outcome HotReload::BetweenFrames(ModuleWatch::Clock::time_point now) {
    if (!watch_) watch_ = std::make_unique<ModuleWatch>(file_, StampOf(file_));
    ModuleWatch::Result found = watch_->Poll(now);
    std::string problem;
    switch (found.found) {
        case ModuleWatch::Found::Nothing:
            return {};
        case ModuleWatch::Found::Refused:
            problem = std::move(found.reason);
            break;
        case ModuleWatch::Found::NewBuild:
            problem = Load(found.bytes);
            break;
    }
    if (!problem.empty())
        return {false, fmt::format("the new build of \"{}\" was not loaded, the running one stays: {}",
                                   file_.string(), problem)};
    return {true, fmt::format("loaded a new build of \"{}\"", file_.string())};
}

std::string HotReload::Load(const std::string& bytes) {
    const std::filesystem::path copy = WriteCopy(file_, bytes);
    if (copy.empty()) return "it could not be copied to a private directory";

    // Its global objects are built once apart first: one that throws, or
    // calls the host before the entries are registered, would otherwise end
    // the running host from inside the loader.
    if (std::string problem = TrialLoadProblem(copy.c_str()); !problem.empty()) {
        Remove(copy);
        return problem;
    }
    HMODULE module = LoadGameLibrary(copy.c_str(), LoadKind::Reload);
    if (module == nullptr) {
        Remove(copy);
        return "the loader failed: " + LoaderReason(copy.string());
    }
    // The same four exports start-up requires; reload is optional.
    const GameExports exports = FindGameExports(module);
    if (const char* missing = MissingExport(exports)) {
        // Nothing was registered into it, so nothing of it is in use.
        FreeLibrary(module);
        Remove(copy);
        return fmt::format("it has no export \"{}\"", missing);
    }
    if (!PinLibrary(module)) {
        FreeLibrary(module);
        Remove(copy);
        return "the loader could not keep it loaded";
    }

    BindGame(module, exports);
    // A build that stopped on an error waits for this one: it runs again.
    ResumeGame();
    if (CallGame("registration", World::RegisterEntries) && exports.reload != nullptr)
        CallGame("reload", exports.reload);

    Remove(running_);
    running_ = copy;
    return "";
}

}  // namespace Dev
