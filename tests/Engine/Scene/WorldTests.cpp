/*
 * Builds small object trees in a world, runs frames and compares the notes that Probe components
 * write to a shared diary. The tests cover the order of component calls, cloning, errors inside a
 * frame, scene changes and rectangle layout. TakeDiary also empties the diary, so a call whose
 * result is ignored drops the notes of the setup.
 */
#include "Engine/Scene/World.h"

#include "Engine/Animation/Tween.h"
#include "Engine/Probe.h"
#include "Engine/Scene/RectTransform.h"
#include "Engine/Tasks/Task.h"

namespace Nalvo::Engine {
namespace {

using Scenes = ProbeTest;

// The references run both ways, A to its child B and B's call back to A, so a clone has to
// redirect both.
constexpr const char* Pair = R"({"name": "A", "components": {"Probe": {"partner": "B", "amount": 3}},
    "children": [{"name": "B", "components": {"Probe": {"calls": [{"call": "Probe.Note", "target": "A", "argument": "hi"}]}}}]})";

TEST_F(Scenes, ComponentsGetTheirCallsInOrder) {
    const Ref<SceneObject> object = Spawn(Pair);
    RunFrames();
    EXPECT_EQ(TakeDiary(), "A:wake, A:enable, B:wake, B:enable, A:start, B:start");

    object->Child(0)->SetActive(false);
    object->Child(0)->SetActive(true);
    // Destroying is put off: the reference still holds right after this call and is empty only
    // once frames have run.
    Destroy(object);
    EXPECT_TRUE(object);
    RunFrames();

    // Switching B off and on notes both steps but no second start. On destruction the whole tree
    // is disabled before any of it is destroyed.
    EXPECT_EQ(TakeDiary(), "B:disable, B:enable, A:disable, B:disable, A:destroy, B:destroy");
    EXPECT_FALSE(object);
}

TEST_F(Scenes, ACloneKeepsLiveValuesAndPointsIntoItself) {
    const Ref<SceneObject> original = Spawn(Pair);
    original->GetComponent<Probe>()->Amount = 8;

    const Ref<SceneObject> clone = Instantiate(original);
    clone->SetName("Clone");
    TakeDiary();
    // The call was written with target "A", yet it must reach the clone, which has another name by
    // now.
    clone->GetComponent<Probe>()->Partner->Calls.front()();

    EXPECT_EQ(clone->GetComponent<Probe>()->Amount, 8);
    EXPECT_EQ(TakeDiary(), "Clone:hi");
}

TEST_F(Scenes, AnErrorInOneComponentIsLoggedAndTheFrameGoesOn) {
    const Ref<Probe> first = Spawn(Pair)->GetComponent<Probe>();
    // Calling through an empty Ref throws. The partner's handler must still run in spite of that.
    first->OnUpdate += {this, [] { Ref<Probe>()->Note("never"); }};
    first->Partner->OnUpdate += {this, [&] { first->Note("went on"); }};
    RunFrames();

    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("Probe that was never set")));
    EXPECT_THAT(TakeDiary(), testing::EndsWith("A:went on"));
}

// The probe is held by reference only, so the code after the wait must not run once the probe is
// destroyed.
Task<> NoteLater(Probe& probe) {
    co_await Delay(100ms);
    probe.Note("task");
}

TEST_F(Scenes, PendingWorkGoesWithItsSceneUnlessItsObjectIsKept) {
    Event<const std::string&> event;
    for (const std::string name : {"Kept", "Lost"}) {
        const Ref<SceneObject> object = CreateObject(name);
        Probe* const probe = object->AddComponent<Probe>().Get();
        NoteLater(*probe).Forget();
        // The callback belongs to the test, which outlives both objects, so it is the end of the
        // moved object that must stop the tween before the raw pointer is used.
        Tweens::Move(object, glm::vec3(1.0f), 0.2f).OnComplete({this, [probe] { probe->Note("tween"); }});
        event += {probe, &Probe::Note};
    }
    World::Current().KeepAcrossScenes(*FindObject("Kept"));
    RunFrames();
    TakeDiary();

    World::Current().LoadScene("Main");
    // One second covers both the delay of 0.1 s and the tween of 0.2 s, hence task before tween in
    // the diary.
    RunSeconds(1.0);
    event("event");

    EXPECT_EQ(TakeDiary(), "Lost:disable, Lost:destroy, Kept:task, Kept:tween, Kept:event");
}

TEST_F(Scenes, ASceneThatCannotBeReadLeavesTheOpenOne) {
    const Ref<SceneObject> object = CreateObject("Stays");
    AddContent("test/main", R"({"nmae": "Main"})");
    World::Current().LoadScene(1);
    RunFrames();

    EXPECT_TRUE(object);
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("test/main.json at /nmae")));
}

TEST_F(Scenes, RectanglesFollowTheirParentAndMovesKeepThePlace) {
    const Ref<SceneObject> panel = Spawn(R"({"position": [10, 0], "scale": 2, "rect": {"size": [100, 60]}, "children": [
        {"name": "Bar", "position": [0, -5], "components": {"Probe": {}},
         "rect": {"anchor": [0, 1, 1, 1], "pivot": [0, 1], "size": [-20, 8]}}]})");
    const Ref<SceneObject> bar = panel->Child(0);
    RunFrames();
    // The panel's left edge is at 10 - 50 * 2 = -90 and its top at 30 * 2 = 60. The bar hangs 5 *
    // 2 below that, at 50.
    EXPECT_EQ(bar->Position(), glm::vec3(-90, 50, 0));
    TakeDiary();

    panel->Rect()->SetSizeDelta({200, 60});
    RunFrames();
    // The bar spans the panel's width less 20, so 200 gives 180.
    EXPECT_EQ(bar->Rect()->Size(), glm::vec2(180, 8));
    EXPECT_EQ(TakeDiary(), "Bar:resized");

    bar->SetParentKeepingPlace(World::Current().SceneRoot());
    EXPECT_EQ(bar->Position(), glm::vec3(-190, 50, 0));
    EXPECT_EQ(bar->LocalScale().x, 2.0f);
}

}  // namespace
}  // namespace Nalvo::Engine
