// What vostrel-dev says of an exception out of the module: its type, its text
// and, where the module has debug information, the module's own frames it
// was thrown from, each with its file and line.
#pragma once

#include <string>
#include <vector>

#include "SourceFrames.h"
#include "Windows.h"

namespace Dev {

// At most this many frames are listed, innermost first.
inline constexpr std::size_t ListedFrames = 10;

// For the exception in flight, called inside a catch block; `module` is the
// build whose code ran. "std::runtime_error: boom", then a line a frame
// ("  at tick (/home/me/mygame/game.cpp:12)").
std::string DescribeCurrentException(Windows::HMODULE module);

// The lines after the first: one a frame, and a word when the module has no
// debug information. Each line begins with a line break.
std::string FrameLines(const std::vector<SourceFrames::Frame>& frames);

}  // namespace Dev
