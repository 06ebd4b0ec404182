// The registry and the tree, through the Instance class itself.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "Instance.h"
#include "scene_reset.h"

namespace {

// Tests the instance registry and the parent/child tree directly, with no bridge between. Each
// test starts from a reset scene where Null takes id 0 and Root id 1, so the first instance it
// makes is id 2. Constructing an instance registers it and stores its Parent, but the parent's
// Children map lists it only after SetName or SetParent. Destroy follows those listings and not
// the Parent fields, which is why several tests tell listed from unlisted children. Hook runs are
// counted in one static map that SetUp empties.
class InstanceTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetScene();
        // Ids follow construction order, so Null has to come before Root; the default parent 1 in
        // Listed depends on it.
        Instance("Null", 0);
        Instance("Root", 0);
        // The map is static and outlives the fixture object, so counts from an earlier test would
        // otherwise still be there.
        destroyed.clear();
    }

    // A registered instance under Root, listed there by its name, whose hook
    // counts how often it ran.
    static int Listed(const std::string& name, int parent = 1) {
        int id = Instance(name, parent).id;
        // The constructor already has the name, but only this call writes the listing into the
        // parent's Children.
        Instances[id].SetName(name);
        // The id is captured by value because the local is gone when the hook runs. A hook that
        // never ran leaves no key, so comparing whole maps also catches missing runs.
        Instances[id].OnDestroy = [id](std::vector<std::any>) { destroyed[id] += 1; };
        return id;
    }

    static inline std::map<int, int> destroyed;  // id -> hook runs
};

TEST_F(InstanceTest, IdsCountUpFromZeroAndAreNeverReused) {
    EXPECT_EQ(Instances[0].Name, "Null");
    EXPECT_EQ(Instances[1].Name, "Root");
    int a = Instance("a", 1).id;
    EXPECT_EQ(a, 2);
    Instances[a].Destroy();
    EXPECT_EQ(Instance("b", 1).id, 3);
    // Counts ids handed out, not live instances: 0, 1, 2 and 3 were given, and 2 is already
    // destroyed.
    EXPECT_EQ(inst_count, 4);
    EXPECT_FALSE(Instances.contains(2));
}

TEST_F(InstanceTest, NullAndRootHaveParentZeroAndAreListedNowhere) {
    for (int id : {0, 1}) {
        EXPECT_EQ(Instances[id].id, id);
        EXPECT_EQ(Instances[id].Parent, 0);
        EXPECT_TRUE(Instances[id].Children.empty());
        EXPECT_TRUE(Instances[id].Type.empty());
        EXPECT_TRUE(Instances[id].Variables.empty());
        EXPECT_FALSE(Instances[id].OnDestroy);
    }
}

TEST_F(InstanceTest, UnregisteredIdYieldsAnInsertedBlank) {
    // Looking up with [] is what inserts here, so tests for absence use contains instead.
    Instance& blank = Instances[42];
    EXPECT_TRUE(blank.Name.empty());
    EXPECT_TRUE(blank.Type.empty());
    EXPECT_EQ(blank.Parent, 0);
    // The blank carries id 0, not 42, so its id field cannot tell it from Null. The Destroy tests
    // further down depend on this.
    EXPECT_EQ(blank.id, 0);
    EXPECT_TRUE(blank.Children.empty());
    EXPECT_TRUE(blank.Variables.empty());
    EXPECT_FALSE(blank.OnDestroy);
    EXPECT_FALSE(blank.OnTick);
    EXPECT_EQ(inst_count, 2) << "a blank consumes no id";
}

TEST_F(InstanceTest, ListedOnlyOnceNamedOrReparented) {
    int a = Instance("a", 1).id;
    int b = Instance("b", 0).id;
    EXPECT_TRUE(Instances[1].Children.empty()) << "construction alone lists nothing";

    Instances[a].SetName("first");
    EXPECT_EQ(Instances[1].Children, (std::unordered_map<std::string, int>{{"first", a}}));
    EXPECT_EQ(Instances[a].GetName(), "first");

    // SetParent lists b under the name from its constructor, with no SetName call needed.
    Instances[b].SetParent(1);
    EXPECT_EQ(Instances[b].Parent, 1);
    EXPECT_EQ(Instances[1].GetChild("b"), b);

    Instances[a].SetName("renamed");
    EXPECT_FALSE(Instances[1].Children.contains("first"));
    EXPECT_EQ(Instances[1].GetChild("renamed"), a);

    // The listing moves under the current name, so it leaves Root as "renamed" and not as "first".
    Instances[a].SetParent(b);
    EXPECT_FALSE(Instances[1].Children.contains("renamed"));
    EXPECT_EQ(Instances[b].GetChild("renamed"), a);
    EXPECT_EQ(Instances[a].GetParent(), b);
}

TEST_F(InstanceTest, NamesakesDisplaceEachOther) {
    int first = Listed("x");
    int second = Listed("x");
    // Children is keyed by name and holds one id per key, so the second "x" replaces the first.
    EXPECT_EQ(Instances[1].GetChild("x"), second) << "the later one is listed";

    // Renaming the unlisted one removes the listing under the shared name,
    // although it names the other one.
    Instances[first].SetName("y");
    EXPECT_FALSE(Instances[1].Children.contains("x"));
    EXPECT_EQ(Instances[1].GetChild("y"), first);
    EXPECT_EQ(Instances[second].Parent, 1);
}

TEST_F(InstanceTest, GetChildOfUnlistedNameIsZeroAndAddsNothing) {
    int a = Listed("a");
    // A copy, not a reference, so that an entry added by GetChild would show as a difference.
    auto before = Instances[1].Children;
    EXPECT_EQ(Instances[1].GetChild("missing"), 0);
    EXPECT_EQ(Instances[1].Children, before);

    Instances[1].Destroy();  // would take a stray listing of id 0 as a child
    EXPECT_TRUE(Instances.contains(0));
    EXPECT_FALSE(Instances.contains(a));
}

TEST_F(InstanceTest, GetParentIsZeroOnceTheParentIsDestroyed) {
    int parent = Listed("parent");
    int child = Instance("child", parent).id;  // unlisted: survives the parent
    EXPECT_EQ(Instances[child].GetParent(), parent);
    Instances[parent].Destroy();
    // Checked before indexing, because [] on a missing id would insert a blank whose parent is 0
    // and the next expectation would pass for the wrong reason.
    ASSERT_TRUE(Instances.contains(child));
    EXPECT_EQ(Instances[child].GetParent(), 0);
    EXPECT_EQ(Instances[child].Parent, parent) << "the field itself is kept";
}

TEST_F(InstanceTest, DestroyRemovesListedDescendantsAndRunsEachHookOnce) {
    int a = Listed("a");
    int b = Listed("b", a);
    int c = Listed("c", b);
    int stray = Instance("stray", a).id;  // Parent a, never listed
    int sibling = Listed("sibling");

    Instances[a].Destroy();

    // Comparing the whole map also proves that the sibling's hook did not run.
    EXPECT_EQ(destroyed, (std::map<int, int>{{a, 1}, {b, 1}, {c, 1}}));
    for (int gone : {a, b, c}) EXPECT_FALSE(Instances.contains(gone)) << gone;
    ASSERT_TRUE(Instances.contains(stray));
    EXPECT_EQ(Instances[stray].Parent, a);
    EXPECT_TRUE(Instances.contains(sibling));
    EXPECT_EQ(Instances[1].Children, (std::unordered_map<std::string, int>{{"sibling", sibling}}));
}

TEST_F(InstanceTest, HookRunsWhileTheInstanceIsStillRegistered) {
    int a = Listed("a");
    Instances[a].Variables["Value"] = 7;
    int seen = 0;
    // Replaces the counting hook set by Listed, so this test leaves the shared map alone.
    Instances[a].OnDestroy = [a, &seen](std::vector<std::any>) {
        // Uses at() so that an instance already gone would throw instead of being inserted again
        // as a blank.
        seen = std::any_cast<int>(Instances.at(a).Variables.at("Value"));
    };
    Instances[a].Destroy();
    EXPECT_EQ(seen, 7);
}

// Listings that lead back into the instance being destroyed. Each builds its
// loop by hand where the tree operations alone cannot: a listing under
// another name is not removed by the instance's own unlisting.
struct CycleCase {
    const char* label;
    // A plain function pointer: the builders capture nothing and get the three ids as arguments.
    void (*build)(int a, int b, int c);
};

class DestroyCycleTest : public InstanceTest, public ::testing::WithParamInterface<CycleCase> {};

TEST_P(DestroyCycleTest, EndsAndRunsEachHookExactlyOnce) {
    int a = Listed("a");
    int b = Listed("b", a);
    int c = Listed("c", b);
    // A sibling outside the loop, which must outlive the destruction of a.
    int keep = Listed("keep");
    GetParam().build(a, b, c);

    Instances[a].Destroy();

    EXPECT_EQ(destroyed, (std::map<int, int>{{a, 1}, {b, 1}, {c, 1}}));
    for (int gone : {a, b, c}) EXPECT_FALSE(Instances.contains(gone)) << gone;
    EXPECT_TRUE(Instances.contains(0));
    EXPECT_TRUE(Instances.contains(1));
    EXPECT_TRUE(Instances.contains(keep));
}

// The label becomes part of the test name, so it must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cycles, DestroyCycleTest,
    ::testing::Values(
        CycleCase{"ParentedToItself", [](int a, int, int) { Instances[a].SetParent(a); }},
        CycleCase{"ListsItselfUnderAnotherName",
                  [](int a, int, int) { Instances[a].Children["me"] = a; }},
        CycleCase{"GrandchildListsTheTop", [](int a, int, int c) { Instances[c].Children["up"] = a; }},
        CycleCase{"ChildListsTheTopAndItself",
                  [](int a, int b, int) {
                      // Two loops at once: b leads up to a and also straight back to itself.
                      Instances[b].Children["up"] = a;
                      Instances[b].Children["self"] = b;
                  }},
        CycleCase{"ParentedUnderItsOwnChild", [](int a, int b, int) { Instances[a].SetParent(b); }}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(InstanceTest, DestroyOfAnUnregisteredIdRemovesOnlyItsBlank) {
    size_t before = Instances.size();
    // The lookup inserts a blank with id 0 and Destroy then removes it, so the size ends where it
    // began. Erasing by the id field would take Null instead.
    Instances[99].Destroy();
    EXPECT_FALSE(Instances.contains(99));
    EXPECT_TRUE(Instances.contains(0)) << "Null must survive";
    EXPECT_EQ(Instances[0].Name, "Null");
    EXPECT_EQ(Instances.size(), before);
}

TEST_F(InstanceTest, DestroyOfABlankLeftByADestroyedParentKeepsNull) {
    int parent = Listed("parent");
    int orphan = Instance("orphan", parent).id;
    Instances[orphan].OnDestroy = [orphan](std::vector<std::any>) { destroyed[orphan] += 1; };
    Instances[parent].Destroy();
    Instances[orphan].SetName("orphan");  // lists it under a blank at the old id

    // Destroys the blank, not the original parent. The blank's only listing is the orphan, which
    // therefore goes too and runs its hook for the first time.
    Instances[parent].Destroy();

    EXPECT_EQ(destroyed[orphan], 1);
    EXPECT_FALSE(Instances.contains(orphan));
    EXPECT_FALSE(Instances.contains(parent));
    EXPECT_TRUE(Instances.contains(0));
    EXPECT_EQ(Instances[0].Name, "Null");
}

}  // namespace
