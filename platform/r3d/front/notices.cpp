#include "notices.h"

#include <algorithm>
#include <cstdio>
#include <set>

namespace r3d {

namespace {

std::set<std::string> Said;

}  // namespace

void Say(const std::string& line) {
    // Reasons from libraries may hold line breaks; a notice stays one line.
    std::string text = line;
    std::replace(text.begin(), text.end(), '\n', ' ');
    std::replace(text.begin(), text.end(), '\r', ' ');
    while (!text.empty() && text.back() == ' ') text.pop_back();
    std::fprintf(stderr, "R3D: %s\n", text.c_str());
    std::fflush(stderr);
}

void SayOnce(const std::string& line) {
    if (Said.insert(line).second) Say(line);
}

void ForgetSaid() { Said.clear(); }

}  // namespace r3d
