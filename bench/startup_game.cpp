// The sample game with time stamps, for measuring start-up: the sample's own
// init and tick run unchanged, and the wall-clock time (ns since the epoch)
// is appended to the file named by VOSTREL_STARTUP_STAMP when init starts,
// and when the first and the second tick start. The first tick runs once the
// first frame is drawn, just before it is presented; the second runs once
// the first frame has been presented and the second drawn.
#include <chrono>
#include <cstdlib>
#include <fstream>

#include "Game.h"

// The sample's exports under other names, wrapped by the ones below.
#define init sample_init
#define tick sample_tick
#include "game.cpp"
#undef init
#undef tick

namespace {

void Stamp(const char* what) {
    const char* path = std::getenv("VOSTREL_STARTUP_STAMP");
    if (path == nullptr) return;
    auto now = std::chrono::system_clock::now().time_since_epoch();
    std::ofstream(path, std::ios::app)
        << what << ' ' << std::chrono::duration_cast<std::chrono::nanoseconds>(now).count() << '\n';
}

int Ticks = 0;

}  // namespace

GAME_EXPORT void init() {
    Stamp("init");
    sample_init();
}

GAME_EXPORT void tick() {
    if (Ticks < 2) Stamp(++Ticks == 1 ? "tick1" : "tick2");
    sample_tick();
}
