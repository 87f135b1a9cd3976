/*
 * Spawns small trees whose object names spell the alphabet in the expected drawing order, and
 * compares them with the sorted renderers. Objects named X or Y must not be drawn at all. The
 * first tests settle the rules for layers, groups and canvases. The long one keeps a single
 * DrawOrder through a chain of changes, holds each result against a freshly sorted one, and counts
 * how often the tree had to be walked.
 */
#include "Engine/Rendering/DrawOrder.h"

#include <functional>

#include "Engine/Core/Format.h"
#include "Engine/Rendering/Renderer.h"
#include "Engine/Scene/World.h"
#include "Engine/UI/Canvas.h"
#include "Support/EngineTest.h"

namespace Nalvo::Engine {
namespace {

class DrawOrderTest : public Testing::EngineTest {
protected:
    // Names are joined without a separator, so the trees use one letter for each renderer.
    static std::string NamesBackToFront() {
        std::string names;
        for (const DrawItem& item : RenderSystem::Current().RenderersInOrder()) names += item.Source->Owner().Name();
        return names;
    }
};

TEST_F(DrawOrderTest, GoesByLayerThenOrderThenDepthThenTree) {
    // The tree lists the objects almost backwards, so tree order alone cannot pass. Each step
    // beats the next: "f" is last by its layer despite order -9, "e" follows by its order despite
    // its depth, and "b" at depth 1 lies behind "c" at 0. "c" and "d" tie in everything, so the
    // parent comes before its child.
    Spawn(R"({"children": [
        {"name": "f", "components": {"SpriteRenderer": {"sortingLayer": "Hud", "sortingOrder": -9}}},
        {"name": "e", "components": {"SpriteRenderer": {"sortingOrder": 1}}, "position": [0, 0, 9]},
        {"name": "c", "components": {"SpriteRenderer": {}}, "children": [{"name": "d", "components": {"Text": {}}}]},
        {"name": "b", "components": {"SpriteRenderer": {}}, "position": [0, 0, 1]},
        {"name": "a", "components": {"SpriteRenderer": {"sortingLayer": "Background", "sortingOrder": 9}}},
        {"name": "X", "components": {"SpriteRenderer": {"enabled": false}}},
        {"name": "Y", "components": {"SpriteRenderer": {}}, "active": false}]})");
    EXPECT_EQ(NamesBackToFront(), "abcdef");

    // A layer set at run time counts at once: "a" moves from the back to the very front, past the
    // Hud.
    FindObject("a")->GetComponent<Renderer>()->SetSortingLayer("System");
    EXPECT_EQ(NamesBackToFront(), "bcdefa");
}

TEST_F(DrawOrderTest, AGroupIsDrawnAsOne) {
    // The group's order of 1 places all its members between "a" at 0 and "e" at 2. Inside it, the
    // nested group stands at 0 and so precedes "c" with its 50, while "d" comes last by its layer.
    // The 99 of "b" and the System layer of "d" have no effect outside their groups.
    Spawn(R"({"children": [
        {"name": "e", "components": {"SpriteRenderer": {"sortingOrder": 2}}},
        {"name": "c", "components": {"SpriteRenderer": {"sortingOrder": 50}, "SortingGroup": {"sortingOrder": 1}},
         "children": [
            {"name": "d", "components": {"SpriteRenderer": {"sortingLayer": "System"}}},
            {"components": {"SortingGroup": {}},
             "children": [{"name": "b", "components": {"SpriteRenderer": {"sortingOrder": 99}}}]}]},
        {"name": "a", "components": {"SpriteRenderer": {}}}]})");
    EXPECT_EQ(NamesBackToFront(), "abcde");
}

TEST_F(DrawOrderTest, OnlySpritesAndCanvasesWithTheirOwnSortingLeaveTheirCanvas) {
    // The images "b", "c" and "d" keep their tree order: the sorting order and depth of "b" are
    // ignored, and so is the layer of a canvas that has not asked for its own sorting. The sprite
    // "a" goes to its own layer behind the Hud, and "e" to the Popups in front. The image on the
    // disabled canvas is left out.
    Spawn(R"({"components": {"Canvas": {"sortingLayer": "Hud"}}, "children": [
        {"name": "b", "components": {"Image": {"sortingOrder": 9}}, "position": [0, 0, -5]},
        {"name": "e", "components": {"Image": {}, "Canvas": {"ownSorting": true, "sortingLayer": "Popups"}}},
        {"name": "c", "components": {"Canvas": {"sortingLayer": "System"}, "Image": {}}},
        {"name": "a", "components": {"SpriteRenderer": {"sortingLayer": "Board"}}},
        {"name": "X", "components": {"Canvas": {"enabled": false}, "Image": {}}},
        {"name": "d", "components": {"Text": {}}}]})");
    EXPECT_EQ(NamesBackToFront(), "abcde");
}

/// The items as names, opacities and canvas marks, so that a difference reads plainly.
std::vector<std::string> Described(std::span<const DrawItem> items) {
    std::vector<std::string> described;
    for (const DrawItem& item : items) {
        // An image at half opacity on a canvas reads "e 0.5 C".
        described.push_back(
            Format("{0} {1}{2}", item.Source->Owner().Name(), item.Opacity, item.IsOnCanvas ? " C" : ""));
        // Checked here because both the kept and the fresh items pass through this function.
        EXPECT_EQ(item.Object, &item.Source->Owner());
    }
    return described;
}

TEST_F(DrawOrderTest, AKeptOrderIsAFreshOneAndWalksTheTreeOnlyForWhatCanReorderIt) {
    Spawn(R"({"name": "top", "children": [
        {"name": "a", "components": {"SpriteRenderer": {"sortingOrder": 2}}, "position": [0, 0, 1]},
        {"name": "b", "components": {"SpriteRenderer": {}}},
        {"name": "group", "components": {"SortingGroup": {"sortingOrder": 1}, "SpriteRenderer": {}}, "children": [
            {"name": "c", "components": {"SpriteRenderer": {"sortingOrder": 5}}},
            {"name": "d", "components": {"SpriteRenderer": {"sortingLayer": "Hud"}}}]},
        {"name": "canvas", "components": {"Canvas": {"sortingLayer": "Hud"}}, "children": [
            {"name": "e", "components": {"Image": {}}},
            {"name": "inner", "components": {"Canvas": {"sortingLayer": "Popups"}}, "children": [
                {"name": "f", "components": {"Image": {}}}]},
            {"name": "g", "components": {"SpriteRenderer": {"sortingLayer": "Board"}}}]}]})");
    RunFrames(2);
    const SceneObject& root = World::Current().Root();

    // Objects are looked up anew for each change, since earlier changes move, disable and destroy
    // them.
    const auto renderer = [](std::string_view name) { return FindObject(name)->GetComponent<Renderer>(); };
    const auto canvas = [](std::string_view name) { return FindObject(name)->GetComponent<Canvas>(); };
    // The object's y becomes 0, so a test chooses only the sideways move and the depth.
    const auto place = [](std::string_view name, float x, float z) {
        FindObject(name)->SetLocalPosition({x, 0.0f, z});
    };
    struct Case {
        const char* Change;
        std::function<void()> Make;
        bool WalksTheTree;
    };
    // The changes add up, so their order matters: the group is faded below while inactive, then
    // activated, and destroyed only after its members have served. The flag says whether the kept
    // order may walk the tree again; the items must be right either way. A move of "a" that keeps
    // its depth of 1 needs no walk, while taking "b" from depth 0 to 2 does.
    const Case cases[] = {
        {"none", [] {}, false},
        {"a fade above a group", [&] { FindObject("group")->SetOpacity(0.5f); }, false},
        {"a fade of a pose", [&] { FindObject("c")->SetPose({.Opacity = 0.25f}); }, false},
        {"a fade of a canvas", [&] { FindObject("canvas")->SetOpacity(0.5f); }, false},
        {"a fade of the whole tree", [&] { FindObject("top")->SetOpacity(0.75f); }, false},
        {"a move in the plane", [&] { place("a", 3.0f, 1.0f); }, false},
        {"a move in depth", [&] { place("b", 0.0f, 2.0f); }, true},
        {"a sorting order", [&] { renderer("c")->SetSortingOrder(-1); }, true},
        {"a sorting layer", [&] { renderer("b")->SetSortingLayer("Background"); }, true},
        {"a canvas that takes its own sorting", [&] { canvas("inner")->SetOwnSorting(true); }, true},
        {"an added object", [&] { Spawn(R"({"name": "h", "components": {"Image": {}}})", FindObject("inner")); }, true},
        {"a new parent", [&] { FindObject("a")->SetParent(*FindObject("group")); }, true},
        {"a new place among siblings", [&] { FindObject("a")->SetSiblingIndex(0); }, true},
        {"a deactivated object", [&] { FindObject("group")->SetActive(false); }, true},
        {"a fade below an inactive object", [&] { FindObject("c")->SetOpacity(0.5f); }, false},
        {"an activated object", [&] { FindObject("group")->SetActive(true); }, true},
        {"a disabled renderer", [&] { renderer("d")->SetEnabled(false); }, true},
        {"a fade of a disabled renderer", [&] { FindObject("d")->SetOpacity(0.5f); }, false},
        {"a hidden canvas", [&] { canvas("canvas")->SetEnabled(false); }, true},
        {"a fade on a hidden canvas", [&] { FindObject("e")->SetOpacity(0.5f); }, true},
        {"a shown canvas", [&] { canvas("canvas")->SetEnabled(true); }, true},
        {"a destroyed object", [&] { Destroy(FindObject("group")); }, true},
        {"more fades than are remembered",
         [&] {
             // None of these hundred fades can reorder anything, but they are too many to be taken
             // over one by one, so a single walk replaces them.
             for (int step = 1; step <= 100; ++step) FindObject("e")->SetOpacity(1.0f / static_cast<float>(step));
         },
         true},
        {"a fade outside the tree",
         [&] { Content::Current().Load<Template>("test/spawned-1")->Root().SetOpacity(0.5f); }, false},
    };

    DrawOrder kept;
    // The first sort has to walk the tree. Done here, it is not charged to the first case, which
    // expects none.
    kept.Sort(root);
    for (const Case& change : cases) {
        SCOPED_TRACE(change.Change);
        change.Make();
        // A frame passes before each sort, and the case without a change shows that this alone
        // must not cause a walk.
        RunFrames(1);
        const int walksBefore = kept.Collections();
        const std::vector<std::string> keptItems = Described(kept.Sort(root));
        // A new DrawOrder has nothing to reuse, which makes it the reference.
        EXPECT_EQ(keptItems, Described(DrawOrder().Sort(root)));
        // The counter is a running total, so the difference also catches a sort that walks twice.
        EXPECT_EQ(kept.Collections() - walksBefore, change.WalksTheTree ? 1 : 0);
    }
}

TEST_F(DrawOrderTest, AMisspeltLayerStopsTheLoad) {
    // Layer names are compared with their case: "Hud" is valid in the trees above. A wrong one
    // fails while loading and does not fall back to a default layer.
    EXPECT_THAT([&] { Spawn(R"({"components": {"SpriteRenderer": {"sortingLayer": "HUD"}}})"); },
                testing::ThrowsMessage<ContentError>(testing::HasSubstr("unknown sorting layer \"HUD\"")));
}

}  // namespace
}  // namespace Nalvo::Engine
