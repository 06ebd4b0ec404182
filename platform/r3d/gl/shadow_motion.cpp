#include "shadow_motion.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <tuple>

#include "internal.h"

namespace r3d {

namespace {

// What a copy casts: its transform and whether it casts at all.
struct Pose {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
    bool casts;

    bool operator==(const Pose& o) const {
        return std::memcmp(&position, &o.position, sizeof(Vector3)) == 0 &&
               std::memcmp(&rotation, &o.rotation, sizeof(Quaternion)) == 0 &&
               std::memcmp(&scale, &o.scale, sizeof(Vector3)) == 0 && casts == o.casts;
    }
};

// A draw of one buffer with one model; a buffer drawn twice with the same
// model in a frame is told apart by its turn.
using DrawKey = std::tuple<unsigned int, unsigned int, int>;  // buffer serial, model, turn

struct Track {
    std::vector<Pose> poses;
    std::vector<FrameNumber> moved;
    FrameNumber seen = 0;
};

std::map<DrawKey, Track> Tracks;
std::vector<FrameNumber> Moved;
FrameNumber Current = 0;
FrameNumber Woken = NoneWoken;
std::vector<WokenCopy> WokenList;

// The copy `pose` of model `model` changed or went away: it had last
// changed in frame `lastMoved`.
void Wake(FrameNumber lastMoved, const Pose& pose, unsigned int model) {
    Woken = std::min(Woken, lastMoved);
    auto m = Models.find(model);
    if (!pose.casts || m == Models.end()) return;
    float s = std::max({std::fabs(pose.scale.x), std::fabs(pose.scale.y), std::fabs(pose.scale.z)});
    Vector3 local = Vector3Multiply(m->second.center, pose.scale);
    Vector3 c = Vector3Add(Vector3RotateByQuaternion(local, QuaternionNormalize(pose.rotation)), pose.position);
    WokenList.push_back({lastMoved, {c.x, c.y, c.z, m->second.radius * s}});
}

}  // namespace

void TrackMotion() {
    ++Current;
    Woken = NoneWoken;
    WokenList.clear();
    Moved.clear();
    std::map<std::pair<unsigned int, unsigned int>, int> turns;
    for (const DrawCommand& cmd : Frame.draws) {
        const InstanceBufferData* data = FindInstanceBuffer(cmd.buffer);
        int turn = turns[{cmd.buffer, cmd.model}]++;
        Track& track = Tracks[{cmd.buffer, cmd.model, turn}];
        track.seen = Current;
        const int count = data ? cmd.count : 0;
        for (int i = (int)track.poses.size() - 1; i >= count; --i) Wake(track.moved[i], track.poses[i], cmd.model);
        track.poses.resize(count);
        track.moved.resize(count, Current);
        for (int i = 0; i < count; ++i) {
            Pose pose;
            InstanceTransform(*data, i, pose.position, pose.rotation, pose.scale);
            pose.casts = InstanceCastsShadow(*data, i);
            if (track.moved[i] != Current && !(pose == track.poses[i])) {
                Wake(track.moved[i], track.poses[i], cmd.model);
                track.moved[i] = Current;
            }
            track.poses[i] = pose;
        }
        Moved.insert(Moved.end(), track.moved.begin(), track.moved.end());
        // Copies without a buffer or beyond it still take their places.
        if (cmd.count > count) Moved.insert(Moved.end(), (size_t)(cmd.count - count), Current);
    }
    for (auto it = Tracks.begin(); it != Tracks.end();) {
        if (it->second.seen == Current) {
            ++it;
            continue;
        }
        const unsigned int model = std::get<1>(it->first);
        for (size_t i = 0; i < it->second.moved.size(); ++i) Wake(it->second.moved[i], it->second.poses[i], model);
        it = Tracks.erase(it);
    }
}

FrameNumber MotionFrame() { return Current; }
const std::vector<FrameNumber>& LastMoved() { return Moved; }
FrameNumber OldestWoken() { return Woken; }
const std::vector<WokenCopy>& WokenCopies() { return WokenList; }

}  // namespace r3d
