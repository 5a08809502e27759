// The order in which the World calls a component's hooks, and how objects live and die.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "support/TestWorld.h"

namespace gv {
namespace {

// Where each Recorder writes its lines. The fixture points it at its own list for the length of
// one test; while it is null, hooks run but record nothing.
std::vector<std::string>* journal = nullptr;

class Recorder : public Component {
public:
    // On an active object Awake and OnEnable run inside AddComponent, before a caller can set the
    // tag, so their lines carry the default "r".
    std::string tag = "r";
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* hook) {
        if (journal) journal->push_back(tag + "." + hook);
    }
};

// TearDown clears the journal before the members are destroyed, so hooks that run while the world
// is taken down write nothing. The world is also declared after the lines, and so is destroyed
// before them.
class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { journal = &lines; }
    void TearDown() override { journal = nullptr; }
    std::vector<std::string> lines;
    test::TestWorld w;
};

using Lines = std::vector<std::string>;

TEST_F(LifecycleTest, AwakeAtCreationStartBeforeFirstUpdateThenEveryFrame) {
    w->CreateObject("a").AddComponent<Recorder>();
    EXPECT_EQ(lines, (Lines{"r.Awake", "r.OnEnable"}));
    lines.clear();
    w.Frames(2);
    // Start appears once, in the first frame and ahead of Update; the second frame has just the
    // two update hooks.
    EXPECT_EQ(lines, (Lines{"r.Start", "r.Update", "r.LateUpdate", "r.Update", "r.LateUpdate"}));
}

// A child that keeps itself alive across scenes leaves its parent as it wakes; its siblings
// still wake when the parent is switched on.
class Persistent : public Recorder {
public:
    void Awake() override {
        // Writes the line first, then moves the object out of its parent while that parent is
        // still waking its children. A plain index loop over the live list would skip siblings
        // here: once "a" leaves slot 0, "b" slides into it and the loop goes on to slot 1, which
        // is now "c".
        Recorder::Awake();
        GetWorld().DontDestroyOnLoad(&Owner());
    }
};

TEST_F(LifecycleTest, SwitchingAParentOnWakesEveryChildEvenThoseThatMoveAway) {
    GameObject& holder = w->CreateObject("holder");
    holder.SetActive(false);
    // The holder is inactive, so nothing wakes in AddComponent and the tag is in place before the
    // first hook runs.
    for (const char* tag : {"a", "b", "c"}) w->CreateObject(tag, &holder).AddComponent<Persistent>().tag = tag;
    EXPECT_TRUE(lines.empty());
    holder.SetActive(true);
    EXPECT_EQ(lines, (Lines{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "c.Awake", "c.OnEnable"}));
}

// The order is that of the components, not of the objects: the parent object is older, but the
// child's component was added first and so runs first. All Update calls come before any
// LateUpdate.
TEST_F(LifecycleTest, UpdatesRunInCreationOrderAcrossTheTree) {
    GameObject& parent = w->CreateObject("parent");
    GameObject& child = w->CreateObject("child", &parent);
    child.AddComponent<Recorder>().tag = "first";
    parent.AddComponent<Recorder>().tag = "second";
    // Uses up the frame that contains Start, so the lines compared below hold update hooks alone.
    w.Frames(1);
    lines.clear();
    w.Frames(1);
    EXPECT_EQ(lines, (Lines{"first.Update", "second.Update", "first.LateUpdate", "second.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesWhenFirstActivatedAndSleepsWhenDeactivated) {
    GameObject& panel = w->CreateObject("panel");
    panel.SetActive(false);
    panel.AddComponent<Recorder>();
    w.Frames(1);
    EXPECT_TRUE(lines.empty()) << "no hook may run on an inactive object";
    panel.SetActive(true);
    EXPECT_EQ(lines, (Lines{"r.Awake", "r.OnEnable"}));
    lines.clear();
    panel.SetActive(false);
    w.Frames(1);
    // No frame ran while the panel was active, so Start and Update are absent, and the frame after
    // switching it off adds nothing.
    EXPECT_EQ(lines, (Lines{"r.OnDisable"}));
}

TEST_F(LifecycleTest, DisablingAParentDisablesChildrenButKeepsTheirOwnFlags) {
    GameObject& parent = w->CreateObject("parent");
    GameObject& child = w->CreateObject("child", &parent);
    child.AddComponent<Recorder>();
    parent.SetActive(false);
    // The child's own flag stays set while its state in the tree turns false. That is how the
    // parent can bring it back later without touching children that were switched off themselves.
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_FALSE(child.ActiveInHierarchy());
    EXPECT_EQ(lines.back(), "r.OnDisable");
    parent.SetActive(true);
    EXPECT_EQ(lines.back(), "r.OnEnable");
}

TEST_F(LifecycleTest, MovingUnderAnInactiveParentAndBackStopsAndResumesTheSubtree) {
    GameObject& shelf = w->CreateObject("shelf");
    shelf.SetActive(false);
    GameObject& box = w->CreateObject("box");
    GameObject& inner = w->CreateObject("inner", &box);
    Recorder& r = inner.AddComponent<Recorder>();
    w.Frames(1);
    // Takes effect during the call: the Recorder two levels down gets OnDisable without waiting
    // for a frame.
    box.SetParent(&shelf);
    EXPECT_FALSE(inner.ActiveInHierarchy());
    EXPECT_FALSE(r.IsActiveAndEnabled());
    EXPECT_EQ(lines.back(), "r.OnDisable");
    lines.clear();
    w.Frames(2);
    EXPECT_TRUE(lines.empty()) << "no update under the inactive shelf";
    shelf.SetActive(true);
    EXPECT_TRUE(inner.ActiveInHierarchy());
    box.SetActive(false);
    EXPECT_FALSE(inner.ActiveInHierarchy()) << "an own flag still counts below an active parent";
    // Passing null moves the box to the top of the tree. It stays inactive, because its own flag
    // was cleared above and a new parent does not change that.
    box.SetParent(nullptr);
    EXPECT_FALSE(inner.ActiveInHierarchy());
    box.SetActive(true);
    lines.clear();
    w.Frames(1);
    // Start is missing because it already ran in the first frame; switching an object off and on
    // again does not repeat it.
    EXPECT_EQ(lines, (Lines{"r.Update", "r.LateUpdate"}));
    GameObject& late = w->CreateObject("late", &shelf);
    shelf.SetActive(false);
    EXPECT_FALSE(late.ActiveInHierarchy()) << "made under the shelf, it follows it";
}

TEST_F(LifecycleTest, AComponentMadeByHandKeepsItsHooksAndOnesWithoutThemStillStart) {
    // Added as a plain pointer, the World learns from the first call which hooks are empty.
    class OnlyLate : public Component {
    public:
        int starts = 0, lates = 0;
        void Start() override { ++starts; }
        void LateUpdate() override { ++lates; }
    };
    GameObject& o = w->CreateObject("o");
    // This overload receives a base class pointer and cannot see the concrete type at compile
    // time, unlike the templated call below. Both must give one Start and three LateUpdates over
    // three frames, although the class has no Update of its own.
    auto& byHand = static_cast<OnlyLate&>(o.AddComponent(std::make_unique<OnlyLate>()));
    auto& typed = o.AddComponent<OnlyLate>();
    w.Frames(3);
    for (OnlyLate* c : {&byHand, &typed}) {
        EXPECT_EQ(c->starts, 1);
        EXPECT_EQ(c->lates, 3);
    }
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrameAndTakesTheChildren) {
    class Killer : public Component {
    public:
        GameObject* victim = nullptr;
        void Update() override {
            if (!victim) return;
            GetWorld().Destroy(victim);
            // Right after Destroy the lookup by id already fails, while the pointer can still be
            // read for the rest of the frame.
            stillThere = GetWorld().FindById(victimId) == nullptr && victim->Name() == "victim";
            // Makes the kill happen once; in a later frame the pointer would refer to an object
            // that is gone.
            victim = nullptr;
        }
        uint64_t victimId = 0;
        bool stillThere = false;
    };
    GameObject& victim = w->CreateObject("victim");
    GameObject& child = w->CreateObject("child", &victim);
    child.AddComponent<Recorder>();
    // Copied now, since the child is destroyed along with its parent and cannot be asked for its
    // id after the frame.
    uint64_t childId = child.Id();
    auto& killer = w->CreateObject("killer").AddComponent<Killer>();
    killer.victim = &victim;
    killer.victimId = victim.Id();
    w.Frames(1);
    EXPECT_TRUE(killer.stillThere) << "the object exists (as destroyed) until the frame ends";
    EXPECT_EQ(w->FindById(childId), nullptr);
    EXPECT_EQ(lines.back(), "r.OnDestroy");
}

TEST(GameObjectTree, FindsDescendantsByPathAndKeepsSiblingOrder) {
    test::TestWorld w;
    GameObject& card = w->CreateObject("Card");
    GameObject& poison = w->CreateObject("Poision", &card);
    GameObject& count = w->CreateObject("count", &poison);
    GameObject& one = w->CreateObject("1", &count);
    GameObject& two = w->CreateObject("2", &count);
    // The path is relative to the card and leaves out its own name, while Path() below starts from
    // the top object. Names must match letter for letter, including "Poision".
    EXPECT_EQ(card.Find("Poision/count/1"), &one);
    EXPECT_EQ(card.Find("Poision/missing"), nullptr);
    EXPECT_EQ(one.Path(), "Card/Poision/count/1");
    // Moving "2" to the front pushes "1" from index 0 to index 1.
    two.SetAsFirstSibling();
    EXPECT_EQ(count.Child(0), &two);
    EXPECT_EQ(one.SiblingIndex(), 1);
    one.SetActive(false);
    EXPECT_EQ(card.Find("Poision/count/1"), &one) << "paths find inactive objects too";
    EXPECT_EQ(w->Find("1"), nullptr) << "the World finds active objects only";
}

TEST(GameObjectTree, WorldPositionFollowsParentScaleAndPosition) {
    test::TestWorld w;
    GameObject& board = w->CreateObject("board");
    board.GetTransform().localPosition = {10, 0, 0};
    board.GetTransform().localScale = {2, 2, 1};
    GameObject& cell = w->CreateObject("cell", &board);
    cell.GetTransform().localPosition = {1, 1, 0};
    // The local position is scaled by the parent and then shifted: x is 10 + 2 * 1 = 12 and y is 0
    // + 2 * 1 = 2.
    EXPECT_EQ(cell.WorldPosition(), (Vector3{12, 2, 0}));
    // Runs the same sum backwards: x is (14 - 10) / 2 = 2 and y is (4 - 0) / 2 = 2, stored as the
    // local position while the board stays where it is.
    cell.SetWorldPosition({14, 4, 0});
    EXPECT_EQ(cell.GetTransform().localPosition, (Vector3{2, 2, 0}));
}

}  // namespace
}  // namespace gv
