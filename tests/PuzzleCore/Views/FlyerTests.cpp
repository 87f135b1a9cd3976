/*
 * Flies icons between two scene objects and samples them in mid-flight and after landing. One test
 * runs the same flight along two trajectories, checking position, scale, trail and the completion
 * callback. The other destroys a flier built from a template and follows the effect that its clip
 * has left in the scene.
 */
#include <gmock/gmock.h>

#include "Engine/Rendering/TrailRenderer.h"
#include "Engine/Scene/World.h"
#include "PuzzleCore/FlierSystem/FlyerTweenController.h"
#include "Support/EngineTest.h"

namespace Nalvo::PuzzleCore::FlierSystem {
namespace {

using FlyerTest = Testing::EngineTest;

TEST_F(FlyerTest, FliesFlatGrowsAndCompletesOnce) {
    AddCameraAndEventSystem();
    const auto from = Spawn(R"({"position": [8, -4, 3]})");
    const auto to = Spawn(R"({"position": [8, 4, -3]})");

    // Halfway, a curve whose control points are both at the origin is at an eighth of the sum of its ends.
    for (const auto& [trajectory, halfwayX] : {std::pair("Linear", 8.0f), std::pair("BezierByScreenCenter", 2.0f)}) {
        // The linear speed easing makes half the time half the way: x stays 8 on the line, and is
        // (8 + 8) / 8 = 2 on the curve.
        const auto icon = Spawn(R"({"components": {"TrailRenderer": {}, "FlyerTweenController": {
            "speedEasing": "Linear", "flyerTrajectoryType": ")" +
                                std::string(trajectory) + R"("}}})");
        const auto flier = icon->GetComponent<FlyerTweenController>();
        int landings = 0;

        flier->SetupFlyer(from, to, 1.0f);
        EXPECT_EQ(icon->Position(), glm::vec3(8, -4, 0));
        EXPECT_FALSE(icon->GetComponent<Engine::TrailRenderer>()->IsEnabled());

        flier->TweenFlyer({this, [&landings] { ++landings; }});
        RunSeconds(0.5);
        EXPECT_TRUE(icon->GetComponent<Engine::TrailRenderer>()->IsEnabled());
        EXPECT_NEAR(icon->Position().x, halfwayX, 0.05f) << trajectory;
        EXPECT_NEAR(icon->LocalScale().x, 0.5f, 0.02f);

        // Runs half a second past the landing, so that a callback fired again would be counted.
        RunSeconds(1.0);
        EXPECT_EQ(icon->Position(), glm::vec3(8, 4, 0));
        EXPECT_EQ(landings, 1);
    }
}

TEST_F(FlyerTest, ItsClipLeavesAnEffectBehindForTwoSeconds) {
    const auto flier = Spawn(R"({"include": "templates/effects/flight", "position": [3, 1]})");
    RunSeconds(0.55);
    Engine::Destroy(flier);
    // The effect still stands 2.35 seconds after the spawn and is gone at 2.55.
    RunSeconds(1.8);
    EXPECT_EQ(FindObject("Sparkle")->Position(), glm::vec3(3, 1, 0));
    RunSeconds(0.2);
    EXPECT_FALSE(FindObject("Sparkle"));
}

}  // namespace
}  // namespace Nalvo::PuzzleCore::FlierSystem
