#include "Engine/Rendering/DrawOrder.h"

#include "Engine/Rendering/Renderer.h"
#include "Support/EngineTest.h"

namespace Nalvo::Engine {
namespace {

class DrawOrderTest : public Testing::EngineTest {
protected:
    static std::string NamesBackToFront() {
        std::string names;
        for (const DrawItem& item : RenderSystem::Current().RenderersInOrder()) names += item.Source->Owner().Name();
        return names;
    }
};

TEST_F(DrawOrderTest, GoesByLayerThenOrderThenDepthThenTree) {
    Spawn(R"({"children": [
        {"name": "f", "components": {"SpriteRenderer": {"sortingLayer": "Hud", "sortingOrder": -9}}},
        {"name": "e", "components": {"SpriteRenderer": {"sortingOrder": 1}}, "position": [0, 0, 9]},
        {"name": "c", "components": {"SpriteRenderer": {}}, "children": [{"name": "d", "components": {"Text": {}}}]},
        {"name": "b", "components": {"SpriteRenderer": {}}, "position": [0, 0, 1]},
        {"name": "a", "components": {"SpriteRenderer": {"sortingLayer": "Background", "sortingOrder": 9}}},
        {"name": "X", "components": {"SpriteRenderer": {"enabled": false}}},
        {"name": "Y", "components": {"SpriteRenderer": {}}, "active": false}]})");
    EXPECT_EQ(NamesBackToFront(), "abcdef");

    FindObject("a")->GetComponent<Renderer>()->SetSortingLayer("System");
    EXPECT_EQ(NamesBackToFront(), "bcdefa");
}

TEST_F(DrawOrderTest, AGroupIsDrawnAsOne) {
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
    Spawn(R"({"components": {"Canvas": {"sortingLayer": "Hud"}}, "children": [
        {"name": "b", "components": {"Image": {"sortingOrder": 9}}, "position": [0, 0, -5]},
        {"name": "e", "components": {"Image": {}, "Canvas": {"ownSorting": true, "sortingLayer": "Popups"}}},
        {"name": "c", "components": {"Canvas": {"sortingLayer": "System"}, "Image": {}}},
        {"name": "a", "components": {"SpriteRenderer": {"sortingLayer": "Board"}}},
        {"name": "X", "components": {"Canvas": {"enabled": false}, "Image": {}}},
        {"name": "d", "components": {"Text": {}}}]})");
    EXPECT_EQ(NamesBackToFront(), "abcde");
}

TEST_F(DrawOrderTest, AMisspeltLayerStopsTheLoad) {
    EXPECT_THAT([&] { Spawn(R"({"components": {"SpriteRenderer": {"sortingLayer": "HUD"}}})"); },
                testing::ThrowsMessage<ContentError>(testing::HasSubstr("unknown sorting layer \"HUD\"")));
}

}  // namespace
}  // namespace Nalvo::Engine
