// The module's two bridge tables: registration, replacement and the
// insert-on-miss lookup that every call by name goes through. The tables are
// process-wide, so every test uses names of its own.
#include <gtest/gtest.h>

#include <memory>

#include "bridge.h"

namespace {

using Game::Bridge::Func;
using Game::Bridge::Op;

// Every test runs after the host's registration has begun (a call before it
// fails differently: early_call_test.cpp).
class BridgeTables : public testing::Test {
protected:
    void SetUp() override { define_func("t.host", [](std::vector<std::any>) {}); }
};

TEST_F(BridgeTables, RegisteringANameAgainReplacesAndReleasesTheEarlierCallable) {
    auto first_token = std::make_shared<int>(0);
    std::string reached;

    define_func("t.replace", [&reached, first_token](std::vector<std::any>) { reached = "first"; });
    define_func("t.replace", [&reached](std::vector<std::any>) { reached = "second"; });
    Func("t.replace", {});
    EXPECT_EQ(reached, "second");

    define_op("t.replace", [first_token](std::vector<std::any>) { return std::any(1); });
    EXPECT_EQ(first_token.use_count(), 2);  // the op holds one copy
    define_op("t.replace", [](std::vector<std::any>) { return std::any(2); });
    EXPECT_EQ(std::any_cast<int>(Op("t.replace", {})), 2);

    EXPECT_EQ(first_token.use_count(), 1) << "a replaced callable stays alive";
    EXPECT_EQ(bridge_funcs.count("t.replace"), 1u);
    EXPECT_EQ(bridge_ops.count("t.replace"), 1u);
}

TEST_F(BridgeTables, OneNameAsOpAndAsFuncLivesSideBySide) {
    int func_calls = 0;
    define_op("t.both", [](std::vector<std::any>) { return std::any(std::string("op")); });
    define_func("t.both", [&func_calls](std::vector<std::any>) { ++func_calls; });

    EXPECT_EQ(std::any_cast<std::string>(Op("t.both", {})), "op");
    EXPECT_EQ(func_calls, 0);
    Func("t.both", {});
    EXPECT_EQ(func_calls, 1);

    // An entry is never found through the other table.
    define_op("t.op_only", [](std::vector<std::any>) { return std::any(0); });
    EXPECT_THROW(Func("t.op_only", {}), std::bad_function_call);
}

// The error of a call that finds no entry names the entry, and says so when
// the name stands in the other table, and keeps its standard type.
TEST_F(BridgeTables, ACallThatFindsNoEntryNamesIt) {
    define_op("t.an_op", [](std::vector<std::any>) { return std::any(0); });
    define_func("t.a_func", [](std::vector<std::any>) {});
    const struct {
        std::function<void()> call;
        const char* message;
    } cases[] = {
        {[] { Func("t.typo", {}); }, "no bridge entry named \"t.typo\""},
        {[] { Op("t.typo_op", {1}); }, "no bridge entry named \"t.typo_op\""},
        {[] { Func("t.an_op", {}); },
         "no bridge entry named \"t.an_op\" among the entries without a result; it has one: call it with "
         "Game::Bridge::Op"},
        {[] { Op("t.a_func", {}); },
         "no bridge entry named \"t.a_func\" among the entries with a result; it has none: call it with "
         "Game::Bridge::Func"},
    };
    for (const auto& c : cases) {
        try {
            c.call();
            ADD_FAILURE() << "no error for: " << c.message;
        } catch (const std::bad_function_call& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}

TEST_F(BridgeTables, CallingANeverRegisteredNameFailsAndLeavesAnEmptyEntry) {
    EXPECT_THROW(Func("t.missing", {}), std::bad_function_call);
    ASSERT_EQ(bridge_funcs.count("t.missing"), 1u);
    EXPECT_FALSE(bridge_funcs.at("t.missing"));
    EXPECT_THROW(Func("t.missing", {}), std::bad_function_call);
    EXPECT_EQ(bridge_ops.count("t.missing"), 0u) << "the lookup touched the other table";

    EXPECT_THROW(Op("t.missing_op", {}), std::bad_function_call);
    ASSERT_EQ(bridge_ops.count("t.missing_op"), 1u);
    EXPECT_FALSE(bridge_ops.at("t.missing_op"));
    EXPECT_THROW(Op("t.missing_op", {}), std::bad_function_call);
}

TEST_F(BridgeTables, RegisteringAfterAFailedLookupFillsTheEntry) {
    EXPECT_THROW(Op("t.late", {}), std::bad_function_call);
    const std::size_t size = bridge_ops.size();

    define_op("t.late", [](std::vector<std::any> params) { return params.at(0); });
    EXPECT_EQ(bridge_ops.size(), size);
    EXPECT_EQ(std::any_cast<int>(Op("t.late", {7})), 7);
}

TEST_F(BridgeTables, AnyNameAndAnyCallableAreStoredUnchanged) {
    define_op("", game_op{});
    ASSERT_EQ(bridge_ops.count(""), 1u);
    EXPECT_THROW(Op("", {}), std::bad_function_call);

    std::vector<std::any> received;
    define_func("", [&received](std::vector<std::any> params) { received = std::move(params); });
    Func("", {1, 2.5f, std::string("x")});
    ASSERT_EQ(received.size(), 3u);
    EXPECT_EQ(std::any_cast<int>(received[0]), 1);
    EXPECT_EQ(std::any_cast<float>(received[1]), 2.5f);
    EXPECT_EQ(std::any_cast<std::string>(received[2]), "x");
}

}  // namespace
