/*
 * Carries out the recording, replay, screenshot and comparison options over one run. The
 * constructor fixes the paths, Prepare sets up the input tape and settings before the first frame,
 * TakeShot is asked about single frames, and Finish writes the recording, reports what is missing
 * and gives the exit code. The recording lives in a static outside Playback, so that an exit
 * handler can still write it when Finish is not reached.
 */
#include "Playback.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>

#include <fmt/format.h>

#include "AtomicFile.h"
#include "PictureCompare.h"
#include "RandomSource.h"
#include "input_tape.h"

namespace Dev {
namespace {

namespace fs = std::filesystem;

// The recording being made. It is written when the run ends, also when a
// fatal error ends the process through exit(): a play-through that ended
// in an error is the one to replay.
struct Recording {
    fs::path file;
    RecordingFile::Writer writer;
    RecordingFile::Header header;
    bool open = false;
};

Recording& TheRecording() {
    static Recording recording;
    return recording;
}

// Writes the recording once; false after saying why it could not.
bool WriteRecording() {
    Recording& recording = TheRecording();
    if (!recording.open) return true;
    // Cleared before anything can fail, so the exit handler finds nothing left to do after Finish
    // has called this, and a failure is reported once.
    recording.open = false;
    InputTape::Stop();
    if (recording.writer.Frames() == 0) {
        fmt::print(stderr, "vostrel-dev: the run ended before its window opened: nothing recorded into \"{}\"\n",
                   recording.file.string());
        std::fflush(stderr);
        return false;
    }
    Os::AtomicFile out(recording.file.string());
    const std::string bytes = recording.writer.File(recording.header);
    if (!out.Write(bytes.data(), bytes.size()) || !out.Commit()) {
        fmt::print(stderr, "vostrel-dev: could not write the recording \"{}\": {}\n", recording.file.string(),
                   std::strerror(out.Error()));
        std::fflush(stderr);
        return false;
    }
    fmt::print(stderr, "vostrel-dev: recorded {} frames into \"{}\"\n", recording.writer.Frames(),
               recording.file.string());
    std::fflush(stderr);
    return true;
}

// std::atexit takes a function returning void; the result is dropped, so a failed write here shows
// in the message but not in the exit code.
void WriteRecordingAtExit() { WriteRecording(); }

// An empty file also gives an empty string, so the caller has to look at `error` to tell it from a
// failed open.
std::string ReadWhole(const fs::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = std::strerror(errno);
        return "";
    }
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool Save(const fs::path& file, int width, int height, void* rgba, std::string& error) {
    // Only borrows the caller's pixels, so it must not be unloaded here.
    const Image image{rgba, width, height, 1, PIXELFORMAT_UNCOMPRESSED_R8G8B8A8};
    if (ExportImage(image, file.c_str())) return true;
    error = std::strerror(errno);
    return false;
}

Picture PictureOf(const Image& image) {
    return Picture{image.width, image.height, static_cast<const std::uint8_t*>(image.data)};
}

}  // namespace

// Paths are made absolute now, so a later change of the working directory doesn't move them. An
// empty path stays empty, which the other methods read as "not asked for".
Playback::Playback(const PlaybackOptions& options) : workDir_(fs::current_path()), tolerance_(options.tolerance) {
    auto absolute = [](const std::string& path) {
        return path.empty() ? fs::path() : fs::absolute(path).lexically_normal();
    };
    record_ = absolute(options.record);
    replay_ = absolute(options.replay);
    compare_ = absolute(options.compare);
    for (const auto& [frame, file] : options.shots) shots_.emplace(frame, absolute(file));
}

// Returns the error text, empty when the run may start. The replay is set up before the recording,
// so when both are asked for, the new recording's header takes the fixed time step of the replayed
// one.
std::string Playback::Prepare(Lifecycle::Settings& settings) {
    if (!replay_.empty()) {
        std::string error;
        std::string bytes = ReadWhole(replay_, error);
        if (error.empty()) {
            replayed_ = RecordingFile::Open(std::move(bytes));
            error = replayed_.error;
        }
        if (!error.empty()) return fmt::format("cannot replay \"{}\": {}", replay_.string(), error);
        // The last entry has the highest frame number, so checking it covers them all: a shot at
        // 300 is refused for a recording of 200 frames. Frames() is right only once replayed_ is
        // filled.
        if (!shots_.empty() && shots_.rbegin()->first > Frames())
            return fmt::format("--screenshot-at asks for frame {}, and \"{}\" holds {} frames", shots_.rbegin()->first,
                               replay_.string(), Frames());
        settings.fixedDeltaTime = replayed_.header.fixedDeltaTime;
        RandomSource::Seed(replayed_.header.seed);
        // Shared, so that copies of the callback go on reading from one reader.
        auto reader = std::make_shared<RecordingFile::Reader>(replayed_.payload);
        InputTape::Replay([reader](InputTape::Frame& frame) { return reader->Next(frame); });
    }
    if (!record_.empty()) {
        // A recording that cannot be written is found out now, not after
        // the play it was to keep.
        if (Os::AtomicFile probe(record_.string()); probe.Error() != 0)
            return fmt::format("cannot record into \"{}\": {}", record_.string(), std::strerror(probe.Error()));
        Recording& recording = TheRecording();
        recording.file = record_;
        recording.header.seed = RandomSource::StartSeed();
        recording.header.fixedDeltaTime = settings.fixedDeltaTime;
        recording.open = true;
        // Captures nothing and goes through the static, so it doesn't depend on this Playback
        // staying alive.
        InputTape::Record([](const InputTape::Frame& frame) { TheRecording().writer.Add(frame); });
        // TheRecording() was called above, so its static is already built; exit() therefore runs
        // this handler before destroying it.
        std::atexit(WriteRecordingAtExit);
    }
    return "";
}

int Playback::Frames() const { return replay_.empty() ? 0 : static_cast<int>(replayed_.header.frames); }

// A shot that was written leaves shots_; one that failed stays, with its reason in shotErrors_.
// Finish reports whatever remains.
void Playback::TakeShot(int frame) {
    const auto wanted = shots_.find(frame);
    if (wanted == shots_.end()) return;
    Image image = LoadImageFromScreen();
    std::string error = image.data == nullptr ? "there is no window" : "";
    if (image.data != nullptr) Save(wanted->second, image.width, image.height, image.data, error);
    UnloadImage(image);
    if (!error.empty()) shotErrors_[frame] = error;
    else shots_.erase(wanted);
}

// Returns 0 when all went well, else 1. A failure doesn't stop the later checks, so one run
// reports every problem.
int Playback::Finish(const Image& last, int drawn, int frames) {
    int code = WriteRecording() ? 0 : 1;
    InputTape::Stop();
    for (const auto& [frame, file] : shots_) {
        const auto error = shotErrors_.find(frame);
        if (error != shotErrors_.end())
            fmt::print(stderr, "vostrel-dev: could not write the screenshot of frame {} \"{}\": {}\n", frame,
                       file.string(), error->second);
        else
            fmt::print(stderr, "vostrel-dev: the run ended after {} frames: no screenshot of frame {} written to \"{}\"\n",
                       drawn, frame, file.string());
        code = 1;
    }
    if (!compare_.empty()) {
        // `frames` is the number asked for, 0 for no fixed number. With 60 of 100 drawn the last
        // picture is not the one meant, so it isn't compared; with 0, one drawn frame is enough.
        if (drawn == 0 || (frames > 0 && drawn < frames) || last.data == nullptr) {
            fmt::print(stderr, "vostrel-dev: the run ended after {} of {} frames: no last frame to compare with \"{}\"\n",
                       drawn, frames, compare_.string());
            code = 1;
        } else if (Compare(last) != 0) {
            code = 1;
        }
    }
    std::fflush(stderr);
    return code;
}

// Returns 0 for a match and 1 for anything else, a golden picture that can't be loaded included.
int Playback::Compare(const Image& last) {
    const std::string stem = compare_.stem().string();
    // The frame beside its difference, for a person to look at or to take
    // as the new golden picture.
    auto saveFrame = [&] {
        // For a golden picture "menu.png" the files are "menu-actual.png" and "menu-diff.png", put
        // in the directory the run started in, not beside the golden picture.
        const fs::path actual = workDir_ / (stem + "-actual.png");
        std::string error;
        return Save(actual, last.width, last.height, last.data, error)
                   ? fmt::format("the last frame is in \"{}\"", actual.string())
                   : fmt::format("the last frame could not be written to \"{}\": {}", actual.string(), error);
    };
    Image golden = LoadImage(compare_.c_str());
    // Owns the pixels, not the Image on the stack, and unloads them at each return below.
    std::unique_ptr<Image, void (*)(Image*)> owner(&golden, [](Image* image) { UnloadImage(*image); });
    if (golden.data == nullptr) {
        fmt::print(stderr, "vostrel-dev: no golden picture to compare with: \"{}\" {}; {}\n", compare_.string(),
                   fs::exists(compare_) ? "is no PNG or JPEG file that can be read" : "does not exist", saveFrame());
        return 1;
    }
    // Needs the Dev:: prefix: inside this method a plain Compare finds the member, which hides the
    // free function.
    const Dev::Comparison result = Dev::Compare(PictureOf(last), PictureOf(golden), tolerance_);
    if (!result.sameSize) {
        fmt::print(stderr, "vostrel-dev: the last frame is {} × {}, the golden picture \"{}\" {} × {}; {}\n",
                   last.width, last.height, compare_.string(), golden.width, golden.height, saveFrame());
        return 1;
    }
    if (result.changed == 0) {
        fmt::print(stderr, "vostrel-dev: the last frame matches \"{}\" (no colour off by more than {}; at most {})\n",
                   compare_.string(), tolerance_, result.largest);
        return 0;
    }
    const fs::path difference = workDir_ / (stem + "-diff.png");
    // The sizes are known to be equal here, as DifferenceImage requires.
    std::vector<std::uint8_t> pixels = DifferenceImage(PictureOf(last), PictureOf(golden), tolerance_);
    std::string error;
    const std::string differenceSaved =
        Save(difference, golden.width, golden.height, pixels.data(), error)
            ? fmt::format("the difference is in \"{}\"", difference.string())
            : fmt::format("the difference could not be written to \"{}\": {}", difference.string(), error);
    // In percent: 4608 changed pixels of 1280 × 720 (921600) are 0.5, printed as 0.500.
    const double share = 100.0 * static_cast<double>(result.changed) /
                         (static_cast<double>(golden.width) * static_cast<double>(golden.height));
    fmt::print(stderr,
               "vostrel-dev: the last frame differs from \"{}\": {} pixels ({:.3f} %) off by more than {} in a "
               "colour, by up to {}; {}; {}\n",
               compare_.string(), result.changed, share, tolerance_, result.largest, saveFrame(), differenceSaved);
    return 1;
}

}  // namespace Dev
