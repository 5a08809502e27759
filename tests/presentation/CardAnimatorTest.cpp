/*
 * Plays card animations on a small board, stepping the world frame by frame, and checks when the
 * callers' continuations run. A clip calls its numbered slots through events at set times, and
 * meanwhile the board's shared gate reports that an animation is playing. The tests therefore look
 * at two things together: the order and frame of the slots, and whether the gate opens again when
 * a clip is finished, replaced, switched off or loses its card. Tints, picture sequences and
 * looping frames are checked in the same stepped way. The last test reads the authored clip data
 * directly, as the slot order and the closing of the gate depend on its events.
 */
#include <gtest/gtest.h>

#include "board/BoardFixture.h"
#include "engine/AnimationClip.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/ui/Image.h"
#include "presentation/CardAnimator.h"
#include "presentation/SpriteAnimation.h"

namespace gv {
namespace {

using test::BoardFixture;

// Plays one of the four clips with continuations that note their slot and frame.
struct Played {
    // One character for each slot that ran, in the order they ran, so "1234" is a complete spin.
    std::string order;
    // Runs parallel to order: frames[i] is the world frame on which the slot order[i] ran.
    std::vector<uint64_t> frames;
};

// The continuations hold references to p and world, so both must outlive the playing clip. A clip
// name that matches none of the four plays nothing and leaves p empty.
void PlayClip(CardAnimator& a, const std::string& clip, Played& p, World& world) {
    auto note = [&p, &world](char slot) {
        return [&p, &world, slot] {
            p.order += slot;
            p.frames.push_back(world.GetTime().frameCount);
        };
    };
    if (clip == "Spin360") a.PlaySpin360(note('1'), note('2'), note('3'), note('4'));
    if (clip == "Shiver") a.PlayShiver(note('1'), note('2'));
    if (clip == "ScaleBig") a.PlayScaleBig(note('1'));
    if (clip == "ScaleSmall") a.PlayScaleSmall(note('1'));
}

TEST(CardAnimator, ClipsRunTheirSlotsInOrderAndHoldTheGateMeanwhile) {
    struct Case {
        const char* clip;
        const char* order;
    };
    for (Case c : {Case{"Spin360", "1234"}, Case{"Shiver", "12"}, Case{"ScaleBig", "1"},
                   Case{"ScaleSmall", "1"}}) {
        BoardFixture f({". . B", ". M .", "P . ."});
        CardAnimator& animator = *f.At(1, 1)->cardAnimator;
        Played p;
        uint64_t start = f.world().GetTime().frameCount;
        PlayClip(animator, c.clip, p, f.world());
        // Nothing has stepped the world yet, so a slot noted here would have run inside the Play
        // call itself.
        EXPECT_TRUE(p.order.empty()) << c.clip << ": runs from the clip, not at once";
        EXPECT_TRUE(f.gate->IsPlayingAnimation()) << c.clip;
        ASSERT_TRUE(f.Settle(120)) << c.clip;
        EXPECT_EQ(p.order, c.order) << c.clip;
        // The last slot must come more than five frames after the start, which rules out a clip
        // that rushes through its events.
        EXPECT_GT(p.frames.back(), start + 5) << c.clip;
        EXPECT_LT(f.gate->IdleTime(), 0.5f) << c.clip << ": closed by the clip, not the watchdog";
    }
}

TEST(CardAnimator, TheSpinTurnsTheFaceAwayAtSlotTwo) {
    BoardFixture f({". . B", ". M .", "P . ."});
    Played p;
    PlayClip(*f.At(1, 1)->cardAnimator, "Spin360", p, f.world());
    f.Settle(120);
    // The frames are indexed below, so the test stops here unless all four slots have run.
    ASSERT_EQ(p.frames.size(), 4u);
    // Half way: 0.25 s into the 0.5 s spin.
    EXPECT_NEAR(static_cast<double>(p.frames[1] - p.frames[0]), 12.0, 2.0);
    // The world steps 60 frames a second, so 15 frames are 0.25 s, the second half of the spin.
    // The first gap is shorter, about 12 frames, because slot 1 itself runs a little after the
    // start.
    EXPECT_NEAR(static_cast<double>(p.frames[2] - p.frames[1]), 15.0, 2.0);
}

// With animations off the slots run in order before the Play call returns, which is why no frame
// is stepped before the checks. The gate is busy afterwards for the spin alone.
TEST(CardAnimator, WithAnimationsOffSlotsRunAtOnceButTheSpinStillPauses) {
    for (const char* clip : {"Spin360", "Shiver", "ScaleBig", "ScaleSmall"}) {
        BoardFixture f({". . B", ". M .", "P . ."}, {.playAnimation = false});
        Played p;
        PlayClip(*f.At(1, 1)->cardAnimator, clip, p, f.world());
        EXPECT_EQ(p.order, std::string(clip) == "Spin360"  ? "1234"
                           : std::string(clip) == "Shiver" ? "12"
                                                           : "1")
            << clip;
        EXPECT_EQ(f.gate->IsPlayingAnimation(), std::string(clip) == "Spin360") << clip;
    }
}

TEST(CardAnimator, ADyingCardRemovedInItsLastSlotDoesNotKeepTheGateClosed) {
    for (bool animations : {true, false}) {
        BoardFixture f({". . B", ". M .", "P . ."}, {.playAnimation = animations});
        Card* monster = f.At(1, 1);
        bool grayed = false;
        // The card is destroyed by a continuation of its own clip, so the gate must open again
        // even though the card that closed it is gone. Slot 1 is passed empty, which is allowed,
        // and slot 4 is left out.
        monster->cardAnimator->PlaySpin360(
            {},
            [&] {
                monster->EmptyCard();
                monster->cardAnimator->SetCardColorGray();
                grayed = true;
            },
            [&] {
                f.gm->DestroyCardAndFill({1, 1}, 2);
            });
        if (!animations) {
            // All the slots have run inside the call above, so the cell already holds another
            // card. The old pointer is compared but not followed.
            EXPECT_TRUE(grayed);
            EXPECT_NE(f.At(1, 1), monster) << "emptied, grayed and replaced in the same frame";
        }
        ASSERT_TRUE(f.Settle(60)) << animations;
        EXPECT_LT(f.gate->IdleTime(), 0.5f);
        // The replacement is the plain "." card, so the cell was filled and not left empty.
        EXPECT_EQ(f.At(1, 1)->CardName, ".");
    }
}

// The second play starts three frames into the first. The first continuation is dropped, not run
// early or late, and the gate's counts of starts and ends must still match, or the gate would stay
// busy.
TEST(CardAnimator, ASecondPlayReplacesTheSlotsAndTheGateOpensOnce) {
    BoardFixture f({". . B", ". M .", "P . ."});
    CardAnimator& animator = *f.At(1, 1)->cardAnimator;
    int first = 0, second = 0;
    animator.PlayScaleSmall([&] { ++first; });
    f.w.Frames(3);
    animator.PlayScaleSmall([&] { ++second; });
    ASSERT_TRUE(f.Settle(60));
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(f.gate->AnimationStarted, f.gate->AnimationEnded);
    EXPECT_LT(f.gate->IdleTime(), 0.5f);
}

TEST(CardAnimator, AHitDuringTheReleaseDarkensAgainFromTheCurrentColour) {
    BoardFixture f({". . B", ". M .", "P . ."});
    CardAnimator& animator = *f.At(1, 1)->cardAnimator;
    Image& picture = *f.At(1, 1)->ImageBackground;
    animator.MakeCardRed();
    f.w.Frames(40);
    // The red tint comes from lowering green while the red channel stays at exactly 1, so green is
    // the channel to watch.
    EXPECT_LE(picture.color.g, 0.5f);
    EXPECT_EQ(picture.color.r, 1.0f) << "red and opacity never change";
    animator.MakeCardLight();
    f.w.Frames(10);
    // Ten frames into the release the picture is part of the way back to light, and this value is
    // the mark for the next hit.
    float midway = picture.color.g;
    EXPECT_GT(midway, 0.5f);
    animator.MakeCardRed();
    f.w.Frames(1);
    // One frame after the new hit green is already below the mark. A fade that first jumped back
    // to full light would be brighter here.
    EXPECT_LT(picture.color.g, midway);
}

TEST(CardAnimator, ManualFramesShowEachPictureThenRunTheAction) {
    BoardFixture f({". . B", ". M .", "P . ."});
    Card* box = f.At(1, 1);
    // Gives the card a loop of its own, which would overwrite the manual pictures if it went on
    // running.
    box->sprites = {"idle0", "idle1"};
    bool done = false;
    // PlayManualAnimation builds the sequence and StartSequence sets it going. The card's own list
    // is already empty before a frame has been stepped.
    box->cardAnimator->StartSequence(
        box->cardAnimator->PlayManualAnimation([&] { done = true; }, {"open0", "open1", "open2"}));
    EXPECT_TRUE(box->sprites.empty()) << "its own loop stops";
    std::vector<std::string> seen;
    // Notes a picture when it differs from the last one noted, so a picture held for several
    // frames appears once. The limit of 30 frames ends the loop if the action does not run.
    for (int i = 0; i < 30 && !done; ++i) {
        f.w.Frames(1);
        if (seen.empty() || seen.back() != box->ImageCharactor->sprite)
            seen.push_back(box->ImageCharactor->sprite);
    }
    EXPECT_TRUE(done);
    // The comparison is with the last three pictures, since the one from before the sequence may
    // have been noted first.
    EXPECT_EQ(std::vector<std::string>(seen.end() - 3, seen.end()),
              (std::vector<std::string>{"open0", "open1", "open2"}));
}

TEST(CardAnimator, TimedActivityAndTheDeveloperTint) {
    BoardFixture f({". . B", ". M .", "P . ."});
    Card* monster = f.At(1, 1);
    // Half a second is 30 frames: after 1 + 25 = 26 frames the gate is still busy, and after 6
    // more, at 32, it is idle.
    monster->cardAnimator->IsPlayingAnimationTrueForTime(0.5f);
    f.gm->ShowAnimationCompleted = true;
    f.w.Frames(1);
    EXPECT_EQ(monster->ImageBackground->color, Color::Red()) << "red while the gate is busy";
    f.w.Frames(25);
    EXPECT_TRUE(f.gate->IsPlayingAnimation());
    f.w.Frames(6);
    EXPECT_FALSE(f.gate->IsPlayingAnimation());
    EXPECT_EQ(monster->ImageBackground->color, Color::Black()) << "black while it is idle";
}

TEST(SpriteAnimation, LoopsBackAndForthAndLeavesASinglePictureAlone) {
    test::TestWorld w;
    GameObject& object = w->CreateObject("Frames");
    Image& image = object.AddComponent<Image>();
    image.sprite = "only";
    SpriteAnimation& frames = object.AddComponent<SpriteAnimation>();
    frames.sprites = {"only"};
    w.Frames(30);
    EXPECT_EQ(image.sprite, "only");
    // The list is replaced while the component is running, and the next step shows "b", so the
    // position was still at the first picture.
    frames.sprites = {"a", "b", "c", "d"};
    std::vector<std::string> shown;
    for (int i = 0; i < 7; ++i) {
        // Fills the timer up to its limit so that the next frame takes exactly one step, whatever
        // the frame length.
        frames.animateTime = frames.timeToNextAnimate;  // one step per frame
        w.Frames(1);
        shown.push_back(image.sprite);
    }
    // The loop turns round at each end without showing the end picture twice: d is followed by c,
    // and a by b.
    EXPECT_EQ(shown, (std::vector<std::string>{"b", "c", "d", "c", "b", "a", "b"}));
}

// Checks the clip data that the animator relies on: the slots each clip must call, in order, with
// the last slot and the opening of the gate both at the very end. A slot missing from the data
// would mean a continuation that does not run.
TEST(CardClips, TheAuthoredClipsHonourTheSlotContract) {
    auto library = test::RulesLibrary();
    struct Case {
        const char* clip;
        std::vector<std::string> slots;
    };
    const Case cases[] = {
        {"Card/Spin360", {"InvokeAction1", "InvokeAction2", "InvokeAction3", "InvokeAction4"}},
        {"Card/Shiver", {"InvokeAction1", "InvokeAction2"}},
        {"Card/ScaleBig", {"InvokeAction1"}},
        {"Card/ScaleSmall", {"InvokeAction1"}}};
    for (const Case& c : cases) {
        const AnimationClip* clip = library->Clip(c.clip);
        ASSERT_NE(clip, nullptr) << c.clip;
        std::vector<std::string> slots;
        // Starting close at -1 makes a clip without the closing event fail the comparison with its
        // duration.
        float lastSlot = 0, close = -1;
        for (const auto& e : clip->events) {
            // Matches names that begin with InvokeAction, so the clip's other events are left out
            // of the slot list.
            if (e.method.rfind("InvokeAction", 0) == 0) {
                slots.push_back(e.method);
                lastSlot = e.time;
            }
            if (e.method == "IsPlayingAnimationFalse") close = e.time;
        }
        EXPECT_EQ(slots, c.slots) << c.clip;
        EXPECT_EQ(lastSlot, clip->duration) << c.clip << ": the last slot comes at the end";
        EXPECT_EQ(close, clip->duration) << c.clip;
    }
    const AnimationClip* spin = library->Clip("Card/Spin360");
    for (const auto& e : spin->events)
        if (e.method == "InvokeAction2") {
            // Samples the rotation at the moment slot 2 is called. At 90 degrees or more the card
            // is edge-on or past it, so a change of its face in that slot is not seen.
            auto turn = AnimationClip::Sample(spin->rotation, e.time);
            EXPECT_GE(turn.v[1], 90.0f) << "the face is turned away at slot 2";
        }
}

}  // namespace
}  // namespace gv
