// What an entry says when it is called wrongly: the entry's name, the
// argument's position (from 1) or the instance and variable, what was
// expected and what came. The errors keep the standard types a caller may
// already catch.
#include <stdexcept>
#include <typeinfo>

#include "EntryErrors.h"
#include "bridge_fixture.h"

namespace {

using namespace std::string_literals;

// The scene every case starts from (ids as the first instances get them).
constexpr int ModelInst = 2;
constexpr int LightInst = 3;
constexpr int FrameInst = 4;
constexpr int GoneInst = 5;

enum class Kind { WrongKind, TooShort };

struct ErrorCase {
    const char* entry;
    bool op;
    Args (*params)();
    Kind kind;
    const char* message;
};

#define ARGS(...) [] { return Args __VA_ARGS__; }
using B = BridgeTest;

const ErrorCase Cases[] = {
    // Arguments of the wrong kind.
    {"Light.SetEnergy", false, ARGS({LightInst, 1.0}), Kind::WrongKind,
     "Light.SetEnergy: argument 2 must be a float, got a double"},
    {"Instance.SetName", false, ARGS({ModelInst, "name"}), Kind::WrongKind,
     "Instance.SetName: argument 2 must be a std::string, got a const char*"},
    {"Instance.GetName", true, ARGS({2L}), Kind::WrongKind, "Instance.GetName: argument 1 must be an int, got a long"},
    {"IsKeyDown", true, ARGS({KEY_W}), Kind::WrongKind, "IsKeyDown: argument 1 must be an int, got a KeyboardKey"},
    {"LoadModel", false, ARGS({"x"s, "x.fbx"s, 4.0f}), Kind::WrongKind,
     "LoadModel: argument 3 must be an int, got a float"},
    {"SetCameraPosition", false, ARGS({std::vector<double>{1, 2, 3}}), Kind::WrongKind,
     "SetCameraPosition: argument 1 must be a std::vector<float>, got a std::vector<double>"},
    {"CFrame.Position", true, ARGS({std::any()}), Kind::WrongKind,
     "CFrame.Position: argument 1 must be a variable handle (std::any*), got nothing"},
    {"CFrame.MoveTo", false, ARGS({FrameInst, Floats{1, 2, 3}}), Kind::WrongKind,
     "CFrame.MoveTo: argument 1 must be a variable handle (std::any*), got an int"},
    // Lists too short.
    {"CFrame.MoveTo", false, ARGS({B::Handle(FrameInst, "Value")}), Kind::TooShort,
     "CFrame.MoveTo: expected 2 arguments, got 1"},
    {"Light.SetEnergy", false, ARGS({}), Kind::TooShort, "Light.SetEnergy: expected 2 arguments, got 0"},
    {"IsKeyDown", true, ARGS({}), Kind::TooShort, "IsKeyDown: expected 1 argument, got 0"},
    {"Instance.New", true, ARGS({"Model"s}), Kind::TooShort, "Instance.New: expected 2 arguments, got 1"},
    {"Model.SetScale", false, ARGS({ModelInst, Floats{1, 2}}), Kind::TooShort,
     "Model.SetScale: argument 2 needs 3 floats, got 2"},
    {"SetMousePosition", false, ARGS({Floats{1}}), Kind::TooShort, "SetMousePosition: argument 1 needs 2 floats, got 1"},
    // Variables of the wrong kind: which instance, which variable.
    {"CFrame.MoveTo", false, ARGS({B::Handle(ModelInst, "Value"), Floats{1, 2, 3}}), Kind::WrongKind,
     "CFrame.MoveTo: variable \"Value\" of instance 2 holds nothing, not a CFrame (instance 2 is a \"Model\")"},
    {"CFrame.Position", true, ARGS({B::Handle(ModelInst, "Color")}), Kind::WrongKind,
     "CFrame.Position: variable \"Color\" of instance 2 holds a Color, not a CFrame (instance 2 is a \"Model\")"},
    {"CFrame.LookVector", true, ARGS({B::Handle(GoneInst, "Value")}), Kind::WrongKind,
     "CFrame.LookVector: variable \"Value\" of instance 5 holds nothing, not a CFrame (instance 5 is blank: "
     "nothing was made under that id, or it was destroyed)"},
    {"CFrame.Position", true, ARGS({static_cast<std::any*>(nullptr)}), Kind::WrongKind,
     "CFrame.Position: argument 1 is a null variable handle, not one holding a CFrame"},
    {"Light.SetEnergy", false, ARGS({FrameInst, 1.0f}), Kind::WrongKind,
     "Light.SetEnergy: variable \"Value\" of instance 4 holds a CFrame, not a light id (instance 4 is a \"CFrame\")"},
    {"Light.IsActive", true, ARGS({1}), Kind::WrongKind,
     "Light.IsActive: variable \"Value\" of instance 1 holds nothing, not a light id (instance 1 is \"Root\")"},
    {"Model.SetScale", false, ARGS({FrameInst, Floats{1, 2, 3}}), Kind::WrongKind,
     "Model.SetScale: variable \"Scale\" of instance 4 holds nothing, not a Vector3 (instance 4 is a \"CFrame\")"},
    {"Model.GetModel", true, ARGS({LightInst}), Kind::WrongKind,
     "Model.GetModel: variable \"Tied Model\" of instance 3 holds nothing, not a std::string (instance 3 is a "
     "\"Light\")"},
};

#undef ARGS

void PrintTo(const ErrorCase& c, std::ostream* out) { *out << c.message; }

class EntryErrors : public BridgeTest, public ::testing::WithParamInterface<ErrorCase> {
protected:
    void SetUp() override {
        BridgeTest::SetUp();
        LoadModel("base");
        ASSERT_EQ(New("Model", "base"), ModelInst);
        ASSERT_EQ(New("Light", "Point"), LightInst);
        ASSERT_EQ(New("CFrame"), FrameInst);
        ASSERT_EQ(New("CFrame"), GoneInst);
        Func("Instance.Destroy", {GoneInst});
    }

    static void Call(const ErrorCase& c, Args params) {
        if (c.op)
            Op(c.entry, std::move(params));
        else
            Func(c.entry, std::move(params));
    }
};

TEST_P(EntryErrors, SayWhichEntryWhatWasExpectedAndWhatCame) {
    const ErrorCase& c = GetParam();
    Args params = c.params();
    try {
        Call(c, params);
        ADD_FAILURE() << "no error";
    } catch (const std::bad_any_cast& error) {
        EXPECT_EQ(c.kind, Kind::WrongKind) << "a bad_any_cast: " << error.what();
        EXPECT_STREQ(error.what(), c.message);
    } catch (const std::out_of_range& error) {
        EXPECT_EQ(c.kind, Kind::TooShort) << "an out_of_range: " << error.what();
        EXPECT_STREQ(error.what(), c.message);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, EntryErrors, ::testing::ValuesIn(Cases));

// Every entry, whatever its family, names itself: called with a list of
// empty values it says which argument it wanted, and called with no list at
// all it says how many it needs. Entries that read nothing just run.
using AllEntries = BridgeTest;

TEST_F(AllEntries, NameThemselvesInTheirErrors) {
    auto check = [](const std::string& name, const std::function<void()>& call, const std::string& expected) {
        try {
            call();
            return false;
        } catch (const std::exception& error) {
            EXPECT_EQ(std::string(error.what()).rfind(name + ": " + expected, 0), 0u)
                << "entry " << name << " said: " << error.what();
            return true;
        }
    };
    int failing = 0;
    int entries = 0;
    for (const auto& [name, op] : bridge_ops) {
        ++entries;
        failing += check(name, [&] { op({std::any(), std::any(), std::any()}); }, "argument 1 must be ");
        check(name, [&] { op({}); }, "expected ");
    }
    for (const auto& [name, func] : bridge_funcs) {
        ++entries;
        failing += check(name, [&] { func({std::any(), std::any(), std::any()}); }, "argument 1 must be ");
        check(name, [&] { func({}); }, "expected ");
    }
    EXPECT_EQ(entries, 95);
    // The 14 entries that read no argument are the only ones that ran.
    EXPECT_EQ(failing, 95 - 14);
}

// An error of a standard type raised below an entry without the entries'
// own wording still reaches the caller with the entry's name, as the same
// standard type.
TEST(EntryErrorNaming, ForeignStandardErrorsAreNamedAndKeepTheirType) {
    using World::Entries::RethrowNamed;
    try {
        try {
            throw std::out_of_range("index 7");
        } catch (...) {
            RethrowNamed("Light.SetRange");
        }
    } catch (const std::out_of_range& error) {
        EXPECT_STREQ(error.what(), "Light.SetRange: index 7");
    }
    try {
        try {
            throw std::bad_any_cast();
        } catch (...) {
            RethrowNamed("Light.SetRange");
        }
    } catch (const std::bad_any_cast& error) {
        EXPECT_EQ(std::string(error.what()).rfind("Light.SetRange: ", 0), 0u) << error.what();
    }
    // Anything else passes through untouched.
    EXPECT_THROW(
        {
            try {
                throw std::runtime_error("fatal");
            } catch (...) {
                RethrowNamed("Light.SetRange");
            }
        },
        std::runtime_error);
}

}  // namespace
