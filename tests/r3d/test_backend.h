// A back end for the front end's tests: it draws nothing and keeps what it
// is told, so the tests see the front end's rules and the moments it calls
// its back end. No GL, no screen.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "r3d_backend.h"
#include "r3d_front.h"

// What the back end was told.
struct Told {
    int inits = 0;
    int frames = 0;
    std::vector<unsigned int> loaded;
    std::vector<std::string> parsed;  // every path it was asked to load
    std::vector<unsigned int> unloaded;
    int storages = 0;
    int releasedStorages = 0;
    std::vector<R3D_Light> releasedMaps;
    std::vector<int> drawsSeen;  // Frame.draws.size() at each RenderFrame
    // The lights each frame was handed, as {id, shadow}.
    std::vector<std::vector<std::pair<R3D_Light, bool>>> lightsSeen;
};

extern Told told;

// Every model file loads (a path that names nothing too), but files named
// "missing..." that are not there and files whose text starts with "bad". RenderFrame reports a map drawn for each light that casts a
// shadow.
class FrontEnd : public testing::Test {
protected:
    void SetUp() override {
        r3d::ResetFrontEnd();
        told = Told{};
    }
};
