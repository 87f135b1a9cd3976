/*
 * Runs tweens, an animation player and a skeleton for set lengths of time and checks positions,
 * opacity and noted events against values worked out by hand. Both kinds of player are spawned
 * from the same scene text and clips, so their tests differ only in how clips are started. The
 * diary collects what the clips' events note and is emptied by each reading.
 */
#include "Engine/Animation/AnimationPlayer.h"
#include "Engine/Animation/Skeleton.h"
#include "Engine/Animation/Tween.h"
#include "Engine/Probe.h"

namespace Nalvo::Engine {
namespace {

constexpr float Tolerance = 0.001f;

class Animation : public ProbeTest {
protected:
    template <class Player>
    Ref<Player> SpawnPlayer() {
        // The short name of the type becomes the component's key in the scene text, so one figure
        // serves each player type.
        const std::string type = TypeRegistry::ShortName(typeid(Player));
        // The arm is placed at x = 1 and Wave offsets it by up to 4 over one second, so ArmX runs
        // from 1 to 5.
        const Ref<SceneObject> object = Spawn(R"({"name": "Figure", "children": [{"name": "Arm", "position": [1, 0]}],
            "components": {"Probe": {}, ")" + type +
                                              R"(": {"clips": {
                "Wave": {"ease": "Linear", "tracks": {"Arm": {"offset": [[0, 0], [1, [4, 0]]]}},
                         "events": [{"time": 0.5, "call": "Probe.Note", "argument": "half"}]},
                "Idle": {"loop": true, "ease": "Linear", "tracks": {".": {"opacity": [[0, 0], [1, 1]]}}}}}}})");
        RunFrames();
        // Drops whatever the spawning noted, so that a test reads only what its clips cause.
        TakeDiary();
        return object->template GetComponent<Player>();
    }

    static float ArmX() { return FindObject("Arm")->WorldTransform().Origin.x; }
};

TEST_F(Animation, ASequenceOfTweensGoesOnFromWhereTheFirstEnded) {
    const Ref<SceneObject> object = CreateObject("Ball");
    const Tween out = Tweens::Move(object, {4, 0, 0}, 1.0f).SetDelay(0.5f).SetEase(Ease::InQuad);
    const Tween up = Tweens::Move(object, {4, 2, 0}, 1.0f).After(out);

    RunSeconds(1.0);
    // Half a second of delay leaves half of the tween's second, and InQuad makes that 0.5 * 0.5 =
    // 0.25 of the way: x = 1.
    EXPECT_NEAR(object->Position().x, 1.0f, Tolerance);
    RunSeconds(1.0);
    EXPECT_EQ(object->Position().x, 4.0f);
    // The second tween begins at 1.5 s, when the first ends, and is halfway at 2 s.
    EXPECT_NEAR(object->Position().y, 1.0f, 0.05f);
    RunSeconds(0.5);
    EXPECT_EQ(object->Position().y, 2.0f);
    EXPECT_FALSE(up.IsRunning());
}

TEST_F(Animation, ACancelledTweenCompletesOnlyWhenAskedAndOnlyOnce) {
    int completions = 0;
    const auto start = [&] {
        return Tweens::Scale(CreateObject("Ball"), glm::vec3(0), 1.0f).OnComplete({this, [&] { ++completions; }});
    };
    start().Cancel();
    const Tween second = start();
    second.CancelWithCompletion();
    second.CancelWithCompletion();
    // Longer than the tweens last, so one that was still running would complete and be counted.
    RunSeconds(2.0);

    EXPECT_EQ(completions, 1);
}

TEST_F(Animation, AClipPosesOnTopOfThePlacementAndHandsOverToTheQueue) {
    const Ref<AnimationPlayer> player = SpawnPlayer<AnimationPlayer>();
    player->Play("Wave");
    player->PlayQueued("Idle");

    RunSeconds(0.75);
    // 1 + 0.75 * 4 = 4, and the event at 0.5 s has passed once.
    EXPECT_NEAR(ArmX(), 4.0f, Tolerance);
    EXPECT_EQ(TakeDiary(), "Figure:half");

    RunSeconds(5.0);
    EXPECT_TRUE(player->IsPlaying("Idle"));
    // Wave's offset is gone with Wave: the arm is back at its placement and not left at 5.
    EXPECT_EQ(ArmX(), 1.0f);
    EXPECT_EQ(TakeDiary(), "");

    player->Owner().SetActive(false);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(player->Owner().PosedOpacity(), 1.0f);
    EXPECT_THROW(player->Play("Dance"), std::invalid_argument);
}

TEST_F(Animation, ASkeletonHoldsItsLastPoseUntilTheDelayedClipBegins) {
    const Ref<Skeleton> skeleton = SpawnPlayer<Skeleton>();
    skeleton->SetAnimation(0, "Wave", false);
    skeleton->AddAnimation(0, "Idle", true, 2.0f);

    RunSeconds(1.9);
    EXPECT_EQ(ArmX(), 5.0f);
    // Idle begins 2 s after the start, so at 2.5 s it is halfway to full opacity. Asking for it
    // again, with no frame in between, must leave that pose standing.
    RunSeconds(0.6);
    skeleton->SetAnimation(0, "Idle", true);
    EXPECT_NEAR(skeleton->Owner().PosedOpacity(), 0.5f, 0.02f);
}

}  // namespace
}  // namespace Nalvo::Engine
