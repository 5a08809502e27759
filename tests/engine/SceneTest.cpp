// Scenes loaded by name and the single instances that outlive them.
#include <gtest/gtest.h>

#include "engine/Component.h"
#include "engine/ComponentFactory.h"
#include "support/TestWorld.h"

namespace gv {
namespace {

// Claims the single-instance slot in Awake. The first one to claim it keeps it, and with
// persistent set its object survives scene loads; a later one destroys its own object instead of
// taking over.
class Keeper : public Component {
public:
    static Keeper* Instance() { return InstanceOf<Keeper>(); }
    bool persistent = true;
    void Awake() override { ClaimSingleInstance(this, persistent); }
};

class SceneTest : public ::testing::Test {
protected:
    // Runs before each test, so the same two names are registered in the global registry again and
    // again, and the registry has to accept that. The lambdas capture nothing and build into the
    // World they are given, so they do not depend on a fixture that has since ended.
    void SetUp() override {
        SceneRegistry::Global().Register("TestA", [](World& world) {
            world.CreateObject("a-object");
            world.CreateObject("keeper").AddComponent<Keeper>();
        });
        SceneRegistry::Global().Register("TestB", [](World& world) {
            world.CreateObject("b-object");
            world.CreateObject("keeper-copy").AddComponent<Keeper>();
        });
    }
    test::TestWorld w;
};

TEST_F(SceneTest, LoadingASceneDestroysWhatIsNotKeptAndBuildsTheNewOne) {
    w->LoadSceneNow("TestA");
    ASSERT_NE(w->Find("a-object"), nullptr);
    Keeper* first = Keeper::Instance();
    ASSERT_NE(first, nullptr);
    // LoadScene only requests the change, while LoadSceneNow above carries it out at once. The old
    // objects therefore stay findable until the next frame has finished.
    w->LoadScene("TestB");
    EXPECT_NE(w->Find("a-object"), nullptr) << "a load waits for the end of the frame";
    w.Frames(1);
    EXPECT_EQ(w->ActiveScene(), "TestB");
    EXPECT_EQ(w->Find("a-object"), nullptr);
    EXPECT_NE(w->Find("b-object"), nullptr);
    EXPECT_EQ(Keeper::Instance(), first) << "the persistent instance survives";
    // The copy asked for its own destruction while TestB was being built at the end of the
    // previous frame, so it takes another frame until its object is gone.
    w.Frames(1);
    EXPECT_EQ(w->Find("keeper-copy"), nullptr) << "a later copy destroys its own object";
    EXPECT_NE(w->Find("keeper"), nullptr);
}

TEST_F(SceneTest, LoadingTwiceWithoutAFrameBetweenFreesTheCopiesThatDestroyedThemselves) {
    w->LoadSceneNow("TestA");
    w->LoadSceneNow("TestB");  // its keeper copy queues its own destruction
    w->LoadSceneNow("TestA");  // and is freed with the scene before any frame ran
    // Running frames works through whatever destruction requests are left. One that still referred
    // to the keeper copy freed by the last load would be followed here.
    w.Frames(2);
    EXPECT_EQ(w->ActiveScene(), "TestA");
    EXPECT_NE(w->Find("a-object"), nullptr);
    EXPECT_NE(Keeper::Instance(), nullptr);
}

TEST_F(SceneTest, ADestroyedInstanceCountsAsNotRegistered) {
    auto& keeper = w->CreateObject("keeper").AddComponent<Keeper>();
    EXPECT_EQ(Keeper::Instance(), &keeper);
    w->Destroy(&keeper.Owner());
    w.Frames(1);
    EXPECT_EQ(Keeper::Instance(), nullptr);
    // With the slot empty again the new Keeper can claim it and is not treated as a duplicate.
    auto& next = w->CreateObject("keeper2").AddComponent<Keeper>();
    EXPECT_EQ(Keeper::Instance(), &next);
}

TEST_F(SceneTest, InstancesBelongToTheirWorld) {
    w->CreateObject("keeper").AddComponent<Keeper>();
    {
        // Instance() takes no world, so its answer depends on which world is current. The inner
        // one takes over while it lives, and once the block ends the outer world's keeper is found
        // again.
        test::TestWorld other;
        EXPECT_EQ(Keeper::Instance(), nullptr) << "a new World starts with no instances";
    }
    EXPECT_NE(Keeper::Instance(), nullptr);
}

TEST_F(SceneTest, AnUnknownSceneLogsAndKeepsTheCurrentOne) {
    TestLogSink log;
    w->LoadSceneNow("TestA");
    // The name must be looked up before anything is torn down, or TestA would be lost for a scene
    // that cannot be built.
    w->LoadScene("Nowhere");
    w.Frames(1);
    EXPECT_EQ(w->ActiveScene(), "TestA");
    EXPECT_TRUE(log.Contains("Nowhere"));
}

}  // namespace
}  // namespace gv
