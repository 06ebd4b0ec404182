#include "HotReload.h"

#include <cstdlib>
#include <fstream>
#include <string_view>

#include <fmt/format.h>

#include "GameCall.h"
#include "Global.h"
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

// The loader names the copy it was given; the user knows the module file.
std::string LoaderMessage(const std::filesystem::path& copy) {
    std::string_view text = GetLastErrorMessage();
    const std::string prefix = copy.string() + ": ";
    if (text.starts_with(prefix)) text.remove_prefix(prefix.size());
    return std::string(text);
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

    HMODULE module = LoadLibraryA(copy.c_str());
    if (module == nullptr) {
        Remove(copy);
        return "the loader failed: " + LoaderMessage(copy);
    }
    // The same four exports start-up requires; reload is optional.
    const char* names[] = {"init", "tick", "define_func", "define_op"};
    void* exports[4] = {};
    for (int i = 0; i < 4; ++i) {
        exports[i] = GetProcAddress(module, names[i]);
        if (exports[i] == nullptr) {
            // Nothing was registered into it, so nothing of it is in use.
            FreeLibrary(module);
            Remove(copy);
            return fmt::format("it has no export \"{}\"", names[i]);
        }
    }
    auto reload = reinterpret_cast<void (*)()>(GetProcAddress(module, "reload"));
    if (!PinLibrary(module)) {
        FreeLibrary(module);
        Remove(copy);
        return "the loader could not keep it loaded";
    }

    gamelib = module;
    game_init = reinterpret_cast<game_init_func>(exports[0]);
    game_tick = reinterpret_cast<game_tick_func>(exports[1]);
    game_def_func = reinterpret_cast<game_def_func_func>(exports[2]);
    game_def_op = reinterpret_cast<game_def_op_func>(exports[3]);
    CallGame(World::RegisterEntries);
    if (reload != nullptr) CallGame(reload);

    Remove(running_);
    running_ = copy;
    return "";
}

}  // namespace Dev
