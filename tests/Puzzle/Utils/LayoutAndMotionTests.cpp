/*
 * Places objects from JSON, lets a known stretch of game time or a resize pass, and then compares
 * sizes, positions, pixels and visibility with values worked out by hand. Ranges with equal ends
 * and exact durations keep the motion predictable. The particle tests share one fixture, which
 * launches a flier and counts how often its completion callback runs.
 */
#include "Engine/Rendering/Material.h"
#include "Engine/Rendering/SpriteRenderer.h"
#include "Engine/Scene/RectTransform.h"
#include "Puzzle/Utils/AppSignals.h"
#include "Puzzle/Utils/CreateMesh.h"
#include "Puzzle/Utils/ParticlesFlier.h"
#include "Puzzle/Utils/RenderToTexture.h"
#include "Support/EngineTest.h"

namespace Nalvo::Puzzle::Utils {
namespace {

using Engine::SceneObject;
using LayoutAndMotion = Testing::EngineTest;

TEST_F(LayoutAndMotion, TheSafeAreaFollowsTheScreenWideAndNarrowAgain) {
    const Ref<Engine::RectTransform> area = Spawn(R"({"include": "templates/ui/screen"})")->Find("SafeArea")->Rect();
    const auto resize = [this](glm::ivec2 size, std::optional<Engine::Bounds> safeArea = {}) {
        m_platform->Resize(size, safeArea);
        // The frame runs before the signal is sent, so listeners hear of the change after the
        // engine has had a frame with the new size.
        RunFrames();
        Signals::Send(ScreenDimensionsChangedSignal{});
    };

    resize({1200, 1920});
    EXPECT_EQ(area->Size(), glm::vec2(1080, 1920));

    // The safe area leaves out 100 of 2400 pixels at either end, so the anchors are 100/2400 =
    // 0.0417 and 2300/2400 = 0.9583.
    resize({1080, 2400}, Engine::Bounds{{0, 100}, {1080, 2300}});
    EXPECT_NEAR(area->GetAnchors().Min.y, 0.0417f, 0.0001f);
    EXPECT_NEAR(area->GetAnchors().Max.y, 0.9583f, 0.0001f);
    EXPECT_EQ(area->Size().x, 1080.0f);
}

TEST_F(LayoutAndMotion, APulseAddsToTheAuthoredScale) {
    // A speed of 1.5708 is half pi, a quarter turn each second. The scale peaks at 2.2 after one
    // second and is back at the authored 2 after three, at the low end of the swing.
    const Ref<SceneObject> object = Spawn(R"({"scale": 2, "components": {"AnimateUI": {"speed": 1.5708}}})");
    RunSeconds(1);
    EXPECT_NEAR(object->LocalScale().x, 2.2f, 0.001f);
    RunSeconds(2);
    EXPECT_NEAR(object->LocalScale().y, 2.0f, 0.001f);
}

TEST_F(LayoutAndMotion, APointerHidesOnlyBeforeItsFirstTrip) {
    Spawn(R"({"children": [{"name": "From", "position": [1, 0]}, {"name": "To", "position": [11, 0]},
        {"name": "Hand", "components": {"SpriteRenderer": {},
            "AnimateTransform": {"fromTarget": "From", "toTarget": "To"}}}]})");
    const Ref<SceneObject> hand = FindObject("Hand");
    const struct {
        double SecondsLater;
        float X;
        // The seconds add up, so the checks fall at 1.5, 2.5, 3.5 and 4.5. The last one catches
        // the hand halfway on its way back, where it must still be visible.
        bool IsShown;
    } moments[] = {{1.5, 1, false}, {1.0, 6, true}, {1.0, 11, true}, {1.0, 6, true}};

    for (const auto& [seconds, x, isShown] : moments) {
        RunSeconds(seconds);
        EXPECT_NEAR(hand->Position().x, x, 0.4f);
        EXPECT_EQ(hand->GetComponent<Engine::SpriteRenderer>()->IsEnabled(), isShown);
    }
}

TEST_F(LayoutAndMotion, ASnapshotShowsTheQuadWhereTheOffsetPutsIt) {
    const Ref<SceneObject> booth = Spawn(R"({"position": [50, 0], "components": {"RenderToTexture": {"camera": "."},
        "Camera": {"orthographicSize": 2, "targetTexture": {"width": 40, "height": 40}}}})");
    AddContent("test/red", R"({"tint": "#ff0000"})");
    const Ref<SceneObject> quad = Engine::CreateObject("Quad");
    CreateMesh::Quad(*quad, Engine::Content::Current().Load<Engine::Material>("test/red"), 2.0f, 1.0f);

    // At ten pixels a unit, the quad covers x from 0 to 20 and y from 15 to 25.
    const Engine::Bitmap picture = booth->GetComponent<RenderToTexture>()->TakeSnapShot(*quad, {1, 0, 0});
    // The camera sees 4 units across, and an offset of 1 puts the quad's centre one unit left of
    // the middle of the picture. Its 20 by 10 pixels make the 200 that are counted.
    EXPECT_EQ(std::ranges::count(picture.Pixels(), 0xffff0000u), 200);
    EXPECT_EQ(picture.At(1, 16), 0xffff0000u);
}

class ParticlesFlierTest : public Testing::EngineTest {
protected:
    /// Starts a flier that has two particles, and takes a second to reach (5, 5).
    void Launch(int amount) {
        // Two layers are needed because the amount and the durations are set in separate steps:
        // this content overrides the template's amount, and the object spawned below includes it
        // and overrides the durations.
        AddContent("test/amount", Format(R"({{"include": "templates/hud/moves-flier", "components": {{
            "ParticlesFlier": {{"amountRange": [{0}, {0}]}}}}}})",
                                         amount));
        m_flier = Spawn(R"({"include": "test/amount", "components": {"ParticlesFlier": {
            "spreadDurationRange": [0.5, 0.5], "attractorReachDurationRange": [0.5, 0.5]}}})");
        m_flier->GetComponent<ParticlesFlier>()->StartParticles({5, 5, 0}, {this, [this] { ++m_completions; }});
    }

    std::size_t ParticlesInFlight() { return m_flier->GetComponentsInChildren<Engine::SpriteRenderer>().size(); }

    Ref<SceneObject> m_flier;
    int m_completions = 0;
};

TEST_F(ParticlesFlierTest, NoMoreParticlesFlyThanThereAre) {
    Launch(9);
    RunSeconds(0.9);
    EXPECT_EQ(ParticlesInFlight(), 2u);
    EXPECT_EQ(m_completions, 0);

    RunSeconds(0.2);
    EXPECT_EQ(ParticlesInFlight(), 0u);
    // A particle that has landed no longer counts as in flight but remains a child of the flier,
    // resting on the target.
    EXPECT_EQ(m_flier->Child(1)->Position(), glm::vec3(5, 5, 0));
    EXPECT_EQ(m_completions, 1);
}

TEST_F(ParticlesFlierTest, DisablingItCompletesTheFlightOnce) {
    Launch(2);
    RunSeconds(0.2);
    m_flier->GetComponent<ParticlesFlier>()->SetEnabled(false);
    EXPECT_EQ(ParticlesInFlight(), 0u);
    // Runs well past the normal end of the flight, so a second completion would show up in the
    // count.
    RunSeconds(2);
    EXPECT_EQ(m_completions, 1);
}

TEST_F(ParticlesFlierTest, WithNoParticlesItNeverCompletes) {
    Launch(0);
    RunSeconds(2);
    // A caller that waits for the callback would wait forever if it launched an amount of zero.
    EXPECT_EQ(m_completions, 0);
}

}  // namespace
}  // namespace Nalvo::Puzzle::Utils
