// Values of vostrel-dev's options read whole: the text is the number and
// nothing else ("8x" and "" are no numbers).
#pragma once

#include <charconv>
#include <cmath>
#include <string_view>

namespace Dev {

inline bool ParseWhole(std::string_view text, int& value) {
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && stop == end;
}

// A finite number, as a float.
inline bool ParseNumber(std::string_view text, float& value) {
    double number = 0.0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, number);
    if (error != std::errc() || stop != end || !std::isfinite(number)) return false;
    value = static_cast<float>(number);
    return true;
}

}  // namespace Dev
