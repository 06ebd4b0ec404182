// The Instance.* entries, called by name through the module's tables.
#include <typeinfo>
#include <unordered_map>

#include "bridge_fixture.h"

namespace {

using namespace std::string_literals;
using Children = std::unordered_map<std::string, int>;
using InstanceEntries = BridgeTest;

// Ids 0 and 1 belong to "Null" and "Root", so the first instance made by a caller is 2 and the
// next is 3. Those two have names but an empty type.
TEST_F(InstanceEntries, NewHandsOutIdsFromTwoAndNullRootKeepTheirNames) {
    EXPECT_EQ(New("CFrame"), 2);
    EXPECT_EQ(New("CFrame"), 3);
    EXPECT_EQ(OpAs<std::string>("Instance.GetName", {0}), "Null");
    EXPECT_EQ(OpAs<std::string>("Instance.GetName", {1}), "Root");
    EXPECT_EQ(OpAs<std::string>("Instance.Type", {0}), "");
    EXPECT_EQ(OpAs<std::string>("Instance.Type", {1}), "");
}

// A CFrame is made from the type word alone, and its name starts out equal to its type. Its parent
// is Root, id 1.
TEST_F(InstanceEntries, NewCFrameReadsOnlyTheTypeWord) {
    int id = OpAs<int>("Instance.New", {"CFrame"s});
    EXPECT_EQ(OpAs<std::string>("Instance.GetName", {id}), "CFrame");
    EXPECT_EQ(OpAs<std::string>("Instance.Type", {id}), "CFrame");
    EXPECT_EQ(OpAs<int>("Instance.GetParent", {id}), 1);
    // The count is checked before the lookup below, because operator[] would add a missing "Value"
    // itself.
    ASSERT_EQ(Instances[id].Variables.size(), 1u);
    EXPECT_NE(std::any_cast<CFrame>(&Instances[id].Variables["Value"]), nullptr);
    EXPECT_FALSE(Instances[id].OnDestroy);
}

// A new Model starts with a zero color and a zero scale, and it already holds a slot: it is drawn
// in the next frame without any setter being called first.
TEST_F(InstanceEntries, ModelGetsItsVariablesAndASlotAtOnce) {
    LoadModel("base");
    int id = New("Model", "base");
    auto& vars = Instances[id].Variables;
    // As above, the size comes first, since each lookup by operator[] would create the variable it
    // fails to find. The any_casts by value then throw if a variable holds another type.
    ASSERT_EQ(vars.size(), 5u);
    EXPECT_NE(std::any_cast<CFrame>(&vars["CFrame"]), nullptr);
    Color color = std::any_cast<Color>(vars["Color"]);
    EXPECT_EQ(ColorToInt(color), 0);
    Vector3 scale = std::any_cast<Vector3>(vars["Scale"]);
    EXPECT_EQ(scale.x + scale.y + scale.z, 0.0f);
    EXPECT_EQ(std::any_cast<std::string>(vars["Tied Model"]), "base");
    EXPECT_EQ(std::any_cast<int>(vars["Buffer Index"]), 0);

    World::Buffers::Draw();
    ASSERT_EQ(R3DRecorder::Draws().size(), 1u);
    const auto& draw = R3DRecorder::Draws()[0];
    ASSERT_EQ(draw.count, 1);
    EXPECT_EQ(draw.scales[0].x, 0.0f);
    EXPECT_EQ(draw.colors[0].a, 0);
    // With w at 1 the unset CFrame is sent as no rotation, not as an all-zero quaternion.
    EXPECT_EQ(draw.rotations[0].w, 1.0f);
}

// A new instance carries Root as its parent, but Root does not list it yet. SetName and SetParent
// do the listing, under the name the instance has at that time.
TEST_F(InstanceEntries, ChildrenAreListedOnlyAfterSetNameOrSetParent) {
    int a = New("CFrame");
    int b = New("CFrame");
    EXPECT_TRUE(OpAs<Children>("Instance.GetChildren", {1}).empty());

    Func("Instance.SetName", {a, "player"s});
    EXPECT_EQ(OpAs<Children>("Instance.GetChildren", {1}), (Children{{"player", a}}));
    EXPECT_EQ(OpAs<int>("Instance.GetChild", {1, "player"s}), a);

    Func("Instance.SetParent", {b, a});
    EXPECT_EQ(OpAs<int>("Instance.GetParent", {b}), a);
    EXPECT_EQ(OpAs<int>("Instance.GetChild", {a, "CFrame"s}), b);
    // Root still lists one child: b went straight under a and was never listed at Root.
    EXPECT_EQ(OpAs<Children>("Instance.GetChildren", {1}).size(), 1u);
}

// The lookup must not insert: a plain operator[] on the children would answer 0 too, but would
// leave "nobody" in the list. The 0 is also the id of "Null".
TEST_F(InstanceEntries, GetChildOfAnUnlistedNameIsZeroAndListsNothing) {
    int a = New("CFrame");
    Func("Instance.SetName", {a, "a"s});
    EXPECT_EQ(OpAs<int>("Instance.GetChild", {1, "nobody"s}), 0);
    EXPECT_EQ(OpAs<Children>("Instance.GetChildren", {1}), (Children{{"a", a}}));
}

// The map is taken before the child is destroyed and must still hold it afterwards, while a fresh
// call shows the emptied list.
TEST_F(InstanceEntries, GetChildrenIsACopy) {
    int a = New("CFrame");
    Func("Instance.SetName", {a, "a"s});
    auto children = OpAs<Children>("Instance.GetChildren", {1});
    Func("Instance.Destroy", {a});
    EXPECT_EQ(children, (Children{{"a", a}}));
    EXPECT_TRUE(OpAs<Children>("Instance.GetChildren", {1}).empty());
}

// A handle is the address of the variable's std::any inside the instance. Asking for an unknown
// name creates an empty one, and asking again gives the same address.
TEST_F(InstanceEntries, GetHandsOutOneStableHandlePerVariable) {
    int a = New("CFrame");
    std::any* value = Handle(a, "Value");
    EXPECT_EQ(value, &Instances[a].Variables["Value"]);
    std::any* fresh = Handle(a, "Health");
    ASSERT_NE(fresh, nullptr);
    EXPECT_FALSE(fresh->has_value());
    EXPECT_EQ(Handle(a, "Health"), fresh);
    for (int i = 0; i < 64; ++i) Handle(a, 'v' + std::to_string(i));  // rehashes the map
    // Elements of an unordered_map stay where they are when it grows. A container that moves its
    // elements would break handles held by callers.
    EXPECT_EQ(Handle(a, "Value"), value);
}

// An id that was never handed out gives an empty or zero answer from each of these getters, not an
// exception.
TEST_F(InstanceEntries, UnregisteredIdsReadAsBlanks) {
    EXPECT_EQ(OpAs<std::string>("Instance.GetName", {77}), "");
    EXPECT_EQ(OpAs<std::string>("Instance.Type", {77}), "");
    EXPECT_EQ(OpAs<int>("Instance.GetParent", {77}), 0);
    EXPECT_TRUE(OpAs<Children>("Instance.GetChildren", {77}).empty());
    EXPECT_EQ(OpAs<int>("Instance.GetChild", {77, "x"s}), 0);
}

TEST_F(InstanceEntries, PointLightIsCreatedAndDestroyedInTheRenderer) {
    int light = New("Light", "Point");
    EXPECT_EQ(R3DRecorder::CallsNamed("R3D_CreateLight"), (std::vector<R3DRecorder::Call>{{"R3D_CreateLight", "2"}}));
    // The renderer's id is read while the light exists; after Destroy the instance that carries it
    // is gone.
    int id = LightId(light);
    EXPECT_NE(id, 0);
    Func("Instance.Destroy", {light});
    EXPECT_EQ(R3DRecorder::CallsNamed("R3D_DestroyLight"),
              (std::vector<R3DRecorder::Call>{{"R3D_DestroyLight", std::to_string(id)}}));
    EXPECT_FALSE(Instances.contains(light));
}

TEST_F(InstanceEntries, LightKindsMapToRendererTypes) {
    for (auto [word, type] : {std::pair{"Global", "0"}, {"Spot", "1"}, {"Point", "2"}}) {
        // Without clearing, the second word would be compared against the calls of the first as
        // well.
        R3DRecorder::ClearCalls();
        New("Light", word);
        EXPECT_EQ(R3DRecorder::CallsNamed("R3D_CreateLight"),
                  (std::vector<R3DRecorder::Call>{{"R3D_CreateLight", type}}))
            << word;
    }
}

// Both models share one buffer, and their scales of 1 and 5 tell them apart. After the second is
// destroyed, the draw must hold a single element with scale 1.
TEST_F(InstanceEntries, DestroyedModelLeavesItsBufferBeforeItsVariablesGo) {
    LoadModel("base");
    int kept = New("Model", "base");
    int gone = New("Model", "base");
    Func("Instance.SetName", {gone, "gone"s});
    Func("Model.SetScale", {kept, Floats{1, 1, 1}});
    Func("Model.SetScale", {gone, Floats{5, 5, 5}});
    Func("Instance.Destroy", {gone});

    EXPECT_FALSE(Instances.contains(gone));
    EXPECT_FALSE(World::Buffers::Positions.at(0).contains(1));
    World::Buffers::Draw();
    ASSERT_EQ(R3DRecorder::Draws().at(0).count, 1);
    EXPECT_EQ(R3DRecorder::Draws()[0].scales[0].x, 1.0f);
}

// Destroy walks down the children lists: top lists model, and model lists light, so all three go.
TEST_F(InstanceEntries, DestroyReachesListedDescendantsOnly) {
    LoadModel("base");
    int top = New("CFrame");
    int model = New("Model", "base");
    int light = New("Light", "Spot");
    int stray = New("CFrame");
    Func("Instance.SetParent", {model, top});
    Func("Instance.SetParent", {light, model});
    // Writing the field directly skips the listing that SetParent does, so the walk from top
    // cannot reach this instance.
    Instances[stray].Parent = top;  // carries the id without being listed

    Func("Instance.Destroy", {top});
    for (int gone : {top, model, light}) EXPECT_FALSE(Instances.contains(gone)) << gone;
    EXPECT_TRUE(Instances.contains(stray));
    EXPECT_EQ(R3DRecorder::CallsNamed("R3D_DestroyLight").size(), 1u);
    // The model was destroyed as a descendant, not by its own call, and still had to give up its
    // slot.
    EXPECT_TRUE(World::Buffers::Positions.at(0).empty());
}

// The final size of 2 shows that looking up 500 neither removed "Null" or "Root" nor added a blank
// instance.
TEST_F(InstanceEntries, DestroyOfAnUnregisteredIdKeepsNull) {
    Func("Instance.Destroy", {500});
    EXPECT_FALSE(Instances.contains(500));
    EXPECT_EQ(OpAs<std::string>("Instance.GetName", {0}), "Null");
    EXPECT_EQ(Instances.size(), 2u);
}

// std::any_cast wants the exact stored type and converts nothing: a string literal is stored as
// const char*, not std::string, and 1L is a long, not an int.
TEST_F(InstanceEntries, WrongKindsThrowBadAnyCast) {
    int a = New("CFrame");
    EXPECT_THROW(Op("Instance.New", {1}), std::bad_any_cast);
    EXPECT_THROW(Op("Instance.GetName", {"2"s}), std::bad_any_cast);
    EXPECT_THROW(Op("Instance.GetName", {2.0f}), std::bad_any_cast);
    EXPECT_THROW(Func("Instance.SetName", {a, "const char*"}), std::bad_any_cast);
    EXPECT_THROW(Func("Instance.SetParent", {a, 1L}), std::bad_any_cast);
    // The refused calls must leave no trace. Name and parent are unchanged, and the counter is
    // still 3 (ids 0, 1 and 2), so the failed New used up no id.
    EXPECT_EQ(Instances[a].Name, "CFrame");
    EXPECT_EQ(Instances[a].Parent, 1);
    EXPECT_EQ(inst_count, 3);
}

}  // namespace
