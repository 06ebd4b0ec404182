/*
 * Puts the exception being handled into words: its demangled type, its what() text if it derives
 * from std::exception, then a line for each frame listed. DescribeCurrentException writes the
 * first line and leaves the frames it finds in the module to FrameLines, which can also be called
 * by itself.
 */
#include "ErrorReport.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <memory>
#include <typeinfo>

#include <fmt/format.h>

#include "ThrowTrace.h"

namespace Dev {

namespace {

std::string TypeName(const std::type_info* type) {
    if (type == nullptr) return "unknown type";
    int status = 0;
    // __cxa_demangle allocates with malloc, so the buffer must go back through free, not delete.
    std::unique_ptr<char, decltype(&std::free)> plain(abi::__cxa_demangle(type->name(), nullptr, nullptr, &status),
                                                      &std::free);
    return status == 0 && plain ? std::string(plain.get()) : std::string(type->name());
}

}  // namespace

std::string FrameLines(const std::vector<SourceFrames::Frame>& frames) {
    std::string lines;
    const std::size_t listed = std::min(frames.size(), ListedFrames);
    for (std::size_t i = 0; i < listed; ++i) {
        const SourceFrames::Frame& frame = frames[i];
        const std::string name = frame.function.empty() ? std::string("?") : frame.function;
        lines += frame.file.empty() ? fmt::format("\n  at {}", name)
                                    : fmt::format("\n  at {} ({}:{})", name, frame.file, frame.line);
    }
    // With 14 frames and a limit of 10, this says "... and 4 more".
    if (frames.size() > listed) lines += fmt::format("\n  ... and {} more", frames.size() - listed);
    // Looks at all frames, unlisted ones too: one with a file is enough to drop the note.
    const bool anyLine = std::any_of(frames.begin(), frames.end(), [](const auto& f) { return !f.file.empty(); });
    if (!frames.empty() && !anyLine)
        lines += "\n  (no file and line: the module was built without debug information)";
    return lines;
}

std::string DescribeCurrentException(Windows::HMODULE module) {
    const std::string type = TypeName(abi::__cxa_current_exception_type());
    std::string text;
    try {
        // Rethrowing gives typed access to the exception; with none in flight it would end in
        // std::terminate.
        throw;
    } catch (const std::exception& error) {
        text = fmt::format("{}: {}", type, error.what());
    } catch (...) {
        text = fmt::format("{}, not a std::exception", type);
    }
    return text + FrameLines(SourceFrames::InModule(module, ThrowTrace::OfCurrentException()));
}

}  // namespace Dev
