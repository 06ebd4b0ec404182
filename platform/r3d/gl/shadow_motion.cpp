#include "shadow_motion.h"

#include <algorithm>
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

void Wake(FrameNumber lastMoved) { Woken = std::min(Woken, lastMoved); }

}  // namespace

void TrackMotion() {
    ++Current;
    Woken = NoneWoken;
    Moved.clear();
    std::map<std::pair<unsigned int, unsigned int>, int> turns;
    for (const DrawCommand& cmd : Frame.draws) {
        const InstanceBufferData* data = FindInstanceBuffer(cmd.buffer);
        int turn = turns[{cmd.buffer, cmd.model}]++;
        Track& track = Tracks[{cmd.buffer, cmd.model, turn}];
        track.seen = Current;
        const int count = data ? cmd.count : 0;
        for (int i = (int)track.poses.size() - 1; i >= count; --i) Wake(track.moved[i]);
        track.poses.resize(count);
        track.moved.resize(count, Current);
        for (int i = 0; i < count; ++i) {
            Pose pose;
            InstanceTransform(*data, i, pose.position, pose.rotation, pose.scale);
            pose.casts = InstanceCastsShadow(*data, i);
            if (track.moved[i] != Current && !(pose == track.poses[i])) {
                Wake(track.moved[i]);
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
        for (FrameNumber f : it->second.moved) Wake(f);
        it = Tracks.erase(it);
    }
}

FrameNumber MotionFrame() { return Current; }
const std::vector<FrameNumber>& LastMoved() { return Moved; }
FrameNumber OldestWoken() { return Woken; }

}  // namespace r3d
