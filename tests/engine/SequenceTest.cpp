// Timed sequences and calls scheduled by name.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/Component.h"
#include "support/TestWorld.h"

namespace gv {
namespace {

// Lowers a shared counter when it is destroyed. As a local variable of a sequence it reveals when
// the suspended coroutine itself is destroyed, which cannot be seen from the steps.
struct Probe {
    std::shared_ptr<int> alive;
    ~Probe() {
        if (alive) *alive -= 1;
    }
};

// Its sequences push a number each time they get past a wait, so a test can read from steps how
// far they have come.
class Runner : public Component {
public:
    std::vector<int> steps;
    bool flag = false;
    // Number of Forever sequences currently alive. It is shared so that a test holding a copy of
    // the pointer can still read it after the component is destroyed.
    std::shared_ptr<int> locals = std::make_shared<int>(0);

    Sequence Frames() {
        steps.push_back(1);
        co_await NextFrame();
        steps.push_back(2);
        co_await NextFrame();
        steps.push_back(3);
    }
    Sequence Timed() {
        co_await Seconds(0.5f);
        steps.push_back(10);
        co_await RealSeconds(0.5f);
        steps.push_back(20);
    }
    Sequence WaitsForFlag() {
        co_await Until([this] { return flag; });
        steps.push_back(100);
        co_await While([this] { return flag; });
        steps.push_back(200);
    }
    // Adds one on start and leaves the subtraction to Probe. The loop has no exit, so the count
    // falls again only when the sequence is stopped from outside and its locals are destroyed.
    Sequence Forever() {
        *locals += 1;
        Probe probe{locals};
        for (;;) co_await NextFrame();
    }
    Sequence Child() {
        steps.push_back(7);
        co_await NextFrame();
        steps.push_back(8);
    }
    Sequence Parent() {
        co_await Child();
        steps.push_back(9);
    }
    void Awake() override {
        // Stores the frame number instead of a fixed value, so a test can tell in which frame the
        // scheduled call ran.
        RegisterMethod("Tick", [this] { steps.push_back(static_cast<int>(GetWorld().GetTime().frameCount)); });
    }
};

TEST(Sequences, StartRunsToTheFirstWaitThenOneStepPerFrame) {
    test::TestWorld w;
    auto& r = w->CreateObject("r").AddComponent<Runner>();
    r.StartSequence(r.Frames());
    EXPECT_EQ(r.steps, (std::vector<int>{1}));
    w.Frames(1);
    EXPECT_EQ(r.steps, (std::vector<int>{1, 2}));
    w.Frames(5);
    EXPECT_EQ(r.steps, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(w->Sequences().LiveCount(), 0u);
}

TEST(Sequences, GameSecondsFollowTheTimeScaleRealSecondsDoNot) {
    test::TestWorld w;
    auto& r = w->CreateObject("r").AddComponent<Runner>();
    // At half speed a frame of 1/60 s adds 1/120 s of game time, so Seconds(0.5f) takes about 60
    // frames: after 31 it still waits, after 61 it is over. RealSeconds ignores the scale and
    // needs about 30 frames, which the last 31 cover.
    w->GetTime().timeScale = 0.5f;
    r.StartSequence(r.Timed());
    w.Frames(31);  // 31 frames = 0.26 game seconds
    EXPECT_TRUE(r.steps.empty());
    w.Frames(30);  // past 0.5 game seconds
    EXPECT_EQ(r.steps, (std::vector<int>{10}));
    w.Frames(31);  // 0.5 real seconds later
    EXPECT_EQ(r.steps, (std::vector<int>{10, 20}));
}

TEST(Sequences, UntilAndWhileCheckOncePerFrame) {
    test::TestWorld w;
    auto& r = w->CreateObject("r").AddComponent<Runner>();
    r.StartSequence(r.WaitsForFlag());
    w.Frames(3);
    EXPECT_TRUE(r.steps.empty());
    r.flag = true;
    // Once Until has passed, While holds for as long as flag stays true, so three frames add 100
    // but not 200.
    w.Frames(3);
    EXPECT_EQ(r.steps, (std::vector<int>{100}));
    r.flag = false;
    w.Frames(1);
    EXPECT_EQ(r.steps, (std::vector<int>{100, 200}));
}

TEST(Sequences, StoppingByHandleOwnerOrDestructionEndsThemAndRunsTheirDestructors) {
    test::TestWorld w;
    auto& r = w->CreateObject("r").AddComponent<Runner>();
    // Copied because r must not be used once its owner has been destroyed at the end of the test.
    auto locals = r.locals;
    SequenceHandle one = r.StartSequence(r.Forever());
    r.StartSequence(r.Forever());
    w.Frames(2);
    EXPECT_EQ(*locals, 2);
    r.StopSequence(one);
    // The handle tests false right after the stop, but the counter is read a frame later, so the
    // test does not demand that the coroutine is freed immediately.
    EXPECT_FALSE(one);
    w.Frames(1);
    EXPECT_EQ(*locals, 1);
    SequenceHandle third = r.StartSequence(r.Forever());
    r.Owner().SetActive(false);  // deactivation stops every sequence of the object
    w.Frames(1);
    EXPECT_FALSE(r.IsRunning(third));
    EXPECT_EQ(*locals, 0);
    r.Owner().SetActive(true);
    // Reactivating the object does not bring stopped sequences back, so a new one is started to
    // give the destruction below something to cancel.
    r.StartSequence(r.Forever());
    w->Destroy(&r.Owner());
    w.Frames(1);
    EXPECT_EQ(*locals, 0) << "destroying the owner cancels its sequences";
}

TEST(Sequences, AwaitingAnotherSequenceWaitsForItsEnd) {
    test::TestWorld w;
    auto& r = w->CreateObject("r").AddComponent<Runner>();
    // Starting the parent runs straight into the child up to its first wait, which is why 7 is
    // there before any frame. The 9 can follow only after the child's 8.
    r.StartSequence(r.Parent());
    EXPECT_EQ(r.steps, (std::vector<int>{7}));
    w.Frames(3);
    EXPECT_EQ(r.steps, (std::vector<int>{7, 8, 9}));
}

TEST(ScheduledCalls, DelayRepeatCancelAndNeverOnADestroyedOwner) {
    test::TestWorld w;
    auto& r = w->CreateObject("r").AddComponent<Runner>();
    r.Invoke("Tick", 0.1f);
    EXPECT_TRUE(r.IsInvoking("Tick"));
    w.Frames(10);
    ASSERT_EQ(r.steps.size(), 1u);
    EXPECT_EQ(r.steps[0], 6) << "0.1 s at 60 fps is the sixth frame";
    r.steps.clear();
    // With no initial delay and a period of 0.5 s, 61 frames cover slightly more than one second,
    // enough for calls near 0, 0.5 and 1 s. The next 60 frames would bring about two more if the
    // cancel had no effect.
    r.InvokeRepeating("Tick", 0, 0.5f);
    w.Frames(61);
    EXPECT_EQ(r.steps.size(), 3u);
    r.CancelInvoke("Tick");
    w.Frames(60);
    EXPECT_EQ(r.steps.size(), 3u);

    auto& doomed = w->CreateObject("doomed").AddComponent<Runner>();
    // The lambda holds its own reference to this counter, so it can be read after doomed is gone.
    // The call is due after about 3 frames, well within the 10 that run.
    auto steps = std::make_shared<int>(0);
    doomed.RegisterMethod("Tick", [steps] { ++*steps; });
    doomed.Invoke("Tick", 0.05f);
    w->Destroy(&doomed.Owner());
    w.Frames(10);
    EXPECT_EQ(*steps, 0);
}

}  // namespace
}  // namespace gv
