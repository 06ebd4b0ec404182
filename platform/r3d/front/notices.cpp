/*
 * Prints notices on standard error and holds back repeats, by whole line or by id under a topic,
 * until ForgetSaid empties both memories.
 */
#include "notices.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>

namespace r3d {

namespace {

std::set<std::string> Said;
std::map<std::string, std::set<int>> Named;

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

void SayForNewIds(const std::string& topic, const std::vector<int>& ids, const std::function<std::string()>& line) {
    std::set<int>& named = Named[topic];
    bool fresh = false;
    // Every id goes in, with no early exit: after {1, 2}, a call with {2, 3} speaks for 3, and {1,
    // 3} is then silent.
    for (int id : ids) fresh |= named.insert(id).second;
    if (fresh) Say(line());
}

void ForgetSaid() {
    Said.clear();
    Named.clear();
}

}  // namespace r3d
