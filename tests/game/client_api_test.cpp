// The client API in-process against the recording host: which entry each
// wrapper calls, through which table, with exactly which argument list, and
// how it unboxes the answer. The recording host registers every entry, the
// 95 and those beside them; every one must be reached by some wrapper.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>
#include <unordered_map>

#include "FakeHost.h"
#include "Game.h"
#include "wrapper_cases.h"

namespace {

using Lines = std::vector<std::string>;

class ClientApi : public testing::Test {
protected:
    void SetUp() override { Restart(); }
    void TearDown() override { ClearTables(); }

    // A fresh host registered into emptied tables; ids start at 2 again.
    void Restart() {
        ClearTables();
        host = std::make_unique<fake::Host>();
        host->RegisterInto(&define_func, &define_op);
    }
    static void ClearTables() {
        bridge_ops.clear();
        bridge_funcs.clear();
    }

    std::unique_ptr<fake::Host> host;
};

// The kind a value of an argument letter of EntryTable.h is boxed as, named
// as the recording host's Describe names it.
std::string KindOf(char letter) {
    switch (letter) {
        case 'i': case 'k': case 'c': return "int";
        case 'f': return "float";
        case 'b': return "bool";
        case 'h': return "handle";
        case 'v': case 'w': case 'r': return "floats";
        case 'I': return "ints";
        default: return "string";  // t x n V B m p u N a
    }
}

// Whether a call's argument kinds are what the entry reads, position by
// position; a position marked "?" may be left out.
bool ReadsKinds(const fake::Entry& entry, const std::vector<std::string>& kinds) {
    const std::string letters = entry.params;
    std::vector<std::string> wanted;
    std::size_t required = 0;
    for (std::size_t i = 0; i < letters.size(); ++i) {
        if (letters[i] == '?') continue;
        const bool optional = i + 1 < letters.size() && letters[i + 1] == '?';
        wanted.push_back(KindOf(letters[i]));
        if (!optional) required = wanted.size();
    }
    if (kinds.size() < required || kinds.size() > wanted.size()) return false;
    return std::equal(kinds.begin(), kinds.end(), wanted.begin());
}

const fake::Entry* FindEntry(const std::string& name) {
    for (const fake::Entry& entry : fake::BridgeEntries)
        if (name == entry.name) return &entry;
    return nullptr;
}

TEST_F(ClientApi, EveryWrapperSendsItsEntryExactlyTheListedArguments) {
    for (const cases::WrapperCase& wrapper : cases::All()) {
        SCOPED_TRACE(wrapper.what);
        Restart();
        // A wrong table or a wrong result kind throws here.
        ASSERT_NO_THROW(wrapper.call());
        EXPECT_EQ(host->Lines(), wrapper.expected);
    }
}

TEST_F(ClientApi, EveryEntryIsReachedByAWrapperWithTheKindsItReads) {
    std::set<std::string> reached;
    for (const cases::WrapperCase& wrapper : cases::All()) {
        SCOPED_TRACE(wrapper.what);
        Restart();
        ASSERT_NO_THROW(wrapper.call());
        for (const fake::Call& call : host->calls) {
            const fake::Entry* entry = FindEntry(call.name);
            ASSERT_NE(entry, nullptr) << call.line;
            EXPECT_TRUE(ReadsKinds(*entry, call.kinds))
                << call.line << ", but the host reads (" << entry->params << ")";
            reached.insert(call.name);
        }
    }
    for (const fake::Entry& entry : fake::BridgeEntries)
        EXPECT_TRUE(reached.count(entry.name)) << entry.name << " is reached by no wrapper";
}

// An answer of the entry's own kind that no other entry gives, in two
// variants so that a wrapper returning a constant cannot pass both.
std::any Distinct(fake::Host& host, std::size_t entry_index, int variant) {
    const fake::Entry& entry = fake::BridgeEntries.at(entry_index);
    const int n = static_cast<int>(entry_index) + 1;
    switch (entry.result) {
        case fake::Result::Int: return 1000 * (variant + 1) + n;
        case fake::Result::Float: return static_cast<float>(n) + 0.25f + static_cast<float>(variant);
        case fake::Result::Bool: return variant == 0;
        case fake::Result::String: return std::string(entry.name) + "/" + std::to_string(variant);
        case fake::Result::Floats: return std::vector<float>{static_cast<float>(n), -0.5f, static_cast<float>(variant)};
        case fake::Result::Handle: return host.Handle(n, "answer " + std::to_string(variant));
        case fake::Result::Children:
            return std::unordered_map<std::string, int>{{"child" + std::to_string(variant), n}, {"other", -n}};
        case fake::Result::Ints: return std::vector<int>{n, variant + 2, -n, 7 - variant};
        case fake::Result::Hit:
            return std::vector<double>{double(n), -0.5, double(variant), 1.25, 0, 1, 0, 2.5 + variant};
        case fake::Result::None: break;
    }
    return {};
}

TEST_F(ClientApi, EveryResultIsUnboxedAsTheHostAnsweredIt) {
    for (int variant : {0, 1}) {
        SCOPED_TRACE(testing::Message() << "variant " << variant);
        std::set<std::string> returned;
        for (const cases::WrapperCase& wrapper : cases::All()) {
            SCOPED_TRACE(wrapper.what);
            Restart();
            for (std::size_t i = 0; i < fake::BridgeEntries.size(); ++i) {
                if (fake::BridgeEntries[i].result == fake::Result::None) continue;
                host->answers[fake::BridgeEntries[i].name] = [this, i, variant](auto&) {
                    return Distinct(*host, i, variant);
                };
            }
            std::any result;
            ASSERT_NO_THROW(result = wrapper.call());
            if (!result.has_value()) continue;

            // What the wrapper hands back is the answer of the last entry it called.
            ASSERT_FALSE(host->calls.empty());
            const std::string last = host->calls.back().name;
            const std::size_t index = FindEntry(last) - fake::BridgeEntries.data();
            EXPECT_EQ(host->Describe(result), host->Describe(Distinct(*host, index, variant)));
            returned.insert(last);
        }
        for (const fake::Entry& entry : fake::BridgeEntries) {
            if (entry.result == fake::Result::None) continue;
            EXPECT_TRUE(returned.count(entry.name)) << "no wrapper returns the answer of " << entry.name;
        }
    }
}

TEST_F(ClientApi, WrappersReturnTheHostsAnswerUnboxed) {
    host->answers["IsKeyDown"] = [](auto&) { return true; };
    host->answers["GetKeyPressed"] = [](auto&) { return 81; };
    host->answers["GetMouseDelta"] = [](auto&) { return std::vector<float>{3, -4}; };
    host->answers["DeltaTime"] = [](auto&) { return 0.25f; };
    host->answers["Instance.GetChild"] = [](auto&) { return 5; };
    host->answers["Instance.New"] = [](auto&) { return 12; };

    EXPECT_TRUE(Game::IskeyDown(81));
    EXPECT_EQ(Game::GetKeyPressed(), 81);
    EXPECT_EQ(Game::GetMouseDelta(), (std::vector<float>{3, -4}));
    EXPECT_EQ(Game::DeltaTime(), 0.25f);
    EXPECT_EQ(Game::Root.GetChild<Game::CFrame>("player").id, 5);
    EXPECT_EQ(Game::Model("base").id, 12);
    EXPECT_EQ(Game::Instance(9).Get("Color"), host->Handle(9, "Color"));
    EXPECT_EQ(Game::CFrame(7).LookVector(), fake::Host::Look);
}

TEST_F(ClientApi, HandlesAreOnlyIds) {
    EXPECT_EQ(Game::Root.id, 1);
    {
        Game::CFrame frame(5);
        Game::CFrame copy = frame;
        Game::Instance base = Game::Model("base");
        EXPECT_EQ(frame.id, 5);
        EXPECT_EQ(copy.id, 5);
        EXPECT_EQ(base.id, 2);
    }
    // Neither the id constructors nor copying nor dropping a handle reach
    // the host; only the Model constructor did.
    EXPECT_EQ(host->Lines(), Lines{R"(Instance.New(string "Model", string "base"))"});
}

TEST_F(ClientApi, TwoHandlesWithOneIdReachOneInstance) {
    Game::CFrame made;
    made.SetName("player");
    Game::CFrame first = Game::Root.GetChild<Game::CFrame>("player");
    Game::CFrame second = Game::Root.GetChild<Game::CFrame>("player");
    ASSERT_EQ(first.id, made.id);
    ASSERT_EQ(second.id, made.id);

    first.MoveTo({-2, 1.75f, -6});
    EXPECT_EQ(second.Position(), (std::vector<float>{-2, 1.75f, -6}));
    EXPECT_EQ(first.Get("Value"), second.Get("Value"));
}

TEST_F(ClientApi, ErrorsReachTheCallerUnchanged) {
    // An entry the host never registered.
    Restart();
    ClearTables();
    EXPECT_THROW(Game::GetKeyPressed(), std::bad_function_call);
    EXPECT_THROW(Game::HideCursor(), std::bad_function_call);

    // An answer of another kind than the wrapper unboxes.
    Restart();
    host->answers["GetMouseX"] = [](auto&) { return 5L; };
    host->answers["GetMousePosition"] = [](auto&) { return std::vector<double>{1, 2}; };
    EXPECT_THROW(Game::GetMouseX(), std::bad_any_cast);
    EXPECT_THROW(Game::GetMousePosition(), std::bad_any_cast);

    // A host handler's own error, here from a failing constructor call: no
    // handle is made and nothing else is sent.
    Restart();
    host->answers["Instance.New"] = [](auto&) -> std::any { throw std::out_of_range("no type word"); };
    EXPECT_THROW(Game::Light("Point").SetName("light"), std::out_of_range);
    EXPECT_EQ(host->Lines(), Lines{R"(Instance.New(string "Light", string "Point"))"});

    // A handle fetch that fails stops a frame wrapper before its entry.
    Restart();
    host->answers["Instance.Get"] = [](auto&) -> std::any { throw std::runtime_error("gone"); };
    EXPECT_THROW(Game::CFrame(3).MoveTo({1, 2, 3}), std::runtime_error);
    EXPECT_EQ(host->Lines(), Lines{R"(Instance.Get(int 3, string "Value"))"});
}

}  // namespace
