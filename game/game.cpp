// The sample game: a free-look viewer.
#include "bridge.h"

GAME_EXPORT void init() {}

GAME_EXPORT void tick() {}
