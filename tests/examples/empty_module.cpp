// A module that puts nothing in the scene: what is left on screen is the sky.
#include "Game.h"

GAME_EXPORT void init() {}
GAME_EXPORT void tick() {}
