// Calls by name before the host has registered anything, as the constructor
// of a module's global object makes them while the module is being loaded.
// This process registers nothing before the test starts, which is the state
// a freshly loaded module is in; the test is alone in its program so that no
// other test has registered first.
#include <gtest/gtest.h>

#include "Game.h"

namespace {

std::string EarlyMessage(const std::string& name) {
    return "bridge entry \"" + name +
           "\" called while the module was being loaded, before the host registered its entries; a global "
           "object must not call the host: make it in init() instead";
}

template <class Call>
void ExpectEarly(Call call, const std::string& name) {
    try {
        call();
        ADD_FAILURE() << "no error for " << name;
    } catch (const std::bad_function_call& error) {
        EXPECT_EQ(error.what(), EarlyMessage(name));
    }
}

TEST(BeforeRegistration, CallsFailNamingTheEntryAndTouchNoTable) {
    ASSERT_FALSE(Game::Bridge::Registered);
    ExpectEarly([] { Game::CFrame frame; }, "Instance.New");
    ExpectEarly([] { Game::CFrame(1).Position(); }, "CFrame.Position");
    ExpectEarly([] { Game::CFrame(1).MoveTo({1, 2, 3}); }, "CFrame.MoveTo");
    ExpectEarly([] { Game::HideCursor(); }, "HideCursor");
    ExpectEarly([] { Game::Bridge::Op("Made.Up", {}); }, "Made.Up");
    EXPECT_TRUE(bridge_ops.empty());
    EXPECT_TRUE(bridge_funcs.empty());

    // The first registration opens the bridge.
    define_op("Instance.New", [](std::vector<std::any>) { return std::any(2); });
    EXPECT_TRUE(Game::Bridge::Registered);
    EXPECT_EQ(Game::CFrame().id, 2);
}

}  // namespace
