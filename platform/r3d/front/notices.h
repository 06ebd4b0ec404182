// What the renderer says on standard error: one line each, "R3D: " first.
// A state that lasts from frame to frame (lights left out, a pass that
// cannot run) is said once, not every frame.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace r3d {

void Say(const std::string& line);
// Says `line` unless the very same line was said before (since the start or
// the last ResetFrontEnd).
void SayOnce(const std::string& line);
// Says `line` when it names an id not named before under `topic`: a state
// that changes with the camera (which lights are left out) is said as it
// first reaches each id, so the lines are bounded by the ids, not by the
// frames or the combinations.
// `line` is called only then: the state it describes holds every frame.
void SayForNewIds(const std::string& topic, const std::vector<int>& ids, const std::function<std::string()>& line);
void ForgetSaid();

}  // namespace r3d
