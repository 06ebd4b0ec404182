// A fresh scene with every entry registered into the module's own tables
// (game/client/bridge.cpp compiled into the test), and calls by name the way a game
// makes them.
#pragma once

#include <gtest/gtest.h>

#include <any>
#include <cstdlib>
#include <string>
#include <vector>

#include "CFrame.h"
#include "Global.h"
#include "Instance.h"
#include "World.h"
#include "bridge.h"
#include "host_entries.h"
#include "r3d_recorder.h"
#include "scene_reset.h"

using Args = std::vector<std::any>;
using Floats = std::vector<float>;

class BridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetScene();
        RegisterHostEntries();
        R3DRecorder::ClearCalls();
    }

public:
    // A misspelt name would insert an empty entry and throw
    // bad_function_call; flag it so it never passes for an expected error.
    static std::any Op(const std::string& name, Args params) {
        EXPECT_TRUE(bridge_ops.contains(name)) << "no op " << name;
        return bridge_ops[name](std::move(params));
    }
    static void Func(const std::string& name, Args params) {
        EXPECT_TRUE(bridge_funcs.contains(name)) << "no func " << name;
        bridge_funcs[name](std::move(params));
    }

    template <class T>
    static T OpAs(const std::string& name, Args params) {
        return std::any_cast<T>(Op(name, std::move(params)));
    }

    static int New(const std::string& type, const std::string& arg = "") {
        Args params{type};
        if (!arg.empty()) params.push_back(arg);
        return OpAs<int>("Instance.New", params);
    }
    static void LoadModel(const std::string& name, int capacity = 8) {
        Func("LoadModel", {name, std::string(name + ".fbx"), capacity});
    }
    static std::any* Handle(int id, const std::string& variable) {
        return OpAs<std::any*>("Instance.Get", {id, variable});
    }
    static int LightId(int inst) { return std::any_cast<int>(Instances[inst].Variables["Value"]); }
};

// Everything an entry could change, as text: the registry (ids, names, types,
// parents, listings, variables and their values), the buffer tables and
// counters, the camera and the renderer calls made since the last clear.
std::string SceneFingerprint();

// The one line Crash writes to standard error, as a death-test pattern that
// matches exactly that message and nothing after it.
inline std::string CrashPattern(const std::string& message) {
    std::string pattern = "womp womp: ";
    for (char c : message) {
        if (std::string("\\.[](){}*+?^$|").find(c) != std::string::npos) pattern += '\\';
        pattern += c;
    }
    return pattern + "\n";
}

// Death tests run in a child process; without a display the message box
// fails at once instead of waiting for a click.
#define EXPECT_CRASH(statement, message)                                                 \
    do {                                                                                 \
        unsetenv("DISPLAY");                                                             \
        EXPECT_EXIT(statement, ::testing::ExitedWithCode(1), CrashPattern(message));     \
    } while (0)
