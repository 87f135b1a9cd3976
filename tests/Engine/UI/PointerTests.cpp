/*
 * Sends pointer, touch and key input into a scene of colliders and canvases and checks who
 * receives it. The constructor sets up the camera and three colliders, and tests that need UI add
 * a canvas on top. Results are read from the Probe diary, from the ray hits or from the positions
 * that layout leaves.
 */
#include "Engine/Input/BoxCollider.h"
#include "Engine/Input/VirtualTouchscreen.h"
#include "Engine/Probe.h"
#include "Engine/UI/InputField.h"

namespace Nalvo::Engine {
namespace {

/// Two cells side by side, on a backdrop that has another layer. A world unit is 50 pixels and 100 canvas units.
class Pointers : public ProbeTest {
protected:
    Pointers() {
        AddCameraAndEventSystem();
        // Only Left has a Probe, so the colliders' notes in the diary come from it. Back lies one
        // unit deeper and is large enough to reach behind both cells.
        Spawn(R"({"children": [
            {"name": "Left", "components": {"BoxCollider": {}, "Probe": {}}},
            {"name": "Right", "position": [1, 0], "components": {"BoxCollider": {}}},
            {"name": "Back", "position": [0, 0, 1], "layer": "UI", "components": {"BoxCollider": {"size": 5}}}]})");
        RunFrames();
        TakeDiary();
    }

    Ref<SceneObject> SpawnOnCanvas(const std::string& children) {
        const Ref<SceneObject> canvas =
            Spawn(R"({"rect": {}, "components": {"Canvas": {}}, "children": [)" + children + "]}");
        RunFrames();
        TakeDiary();
        return canvas;
    }
};

TEST_F(Pointers, ThePressedObjectKeepsTheDragOnceItPassesTheThreshold) {
    MovePointer(PointerPhase::Down, {0, 0});
    // This is 5 pixels, too little to start a drag, so it leaves no note.
    MovePointer(PointerPhase::Move, {0.1f, 0});
    MovePointer(PointerPhase::Move, {1, 0});
    // Here the pointer is past every collider, noted as "-". The release still goes to Left, but
    // without a click, since it was dragged.
    MovePointer(PointerPhase::Up, {4, 0});
    EXPECT_EQ(TakeDiary(), "Left:down, Left:exit, Left:drag Right, Left:drag -, Left:up");
}

TEST_F(Pointers, AVirtualTouchIsLiftedWithItsDevice) {
    // The device is a temporary, gone at the end of the statement with its touch still down. That
    // must lift the touch.
    VirtualTouchscreen("Test").QueueTouch(TouchPhase::Began, {270, 480}, 1);
    RunFrames();
    EXPECT_EQ(TakeDiary(), "Left:down, Left:up, Left:click, Left:exit");
}

TEST_F(Pointers, ARayFindsTheNearestColliderOfItsLayerWithinReach) {
    const Ray ray{{0, 0, -10}};
    EXPECT_EQ(Raycast(ray)->Object->Name(), "Left");
    EXPECT_EQ(Raycast(ray, 100, "UI")->Object->Name(), "Back");
    // Back is 11 units from the ray's origin, so a reach of 10.5 falls short.
    EXPECT_FALSE(Raycast(ray, 10.5f, "UI"));
}

TEST_F(Pointers, TheTopmostHitAreaTakesThePressAndAButtonNeedsTheReleaseToo) {
    // Shade is the later sibling and fills the canvas, so it covers the button. The call names no
    // target, and the Probe on Ear takes it.
    const Ref<SceneObject> canvas = SpawnOnCanvas(R"(
        {"rect": {"size": 200}, "components": {"Button": {"onClick": [{"call": "Probe.Note", "argument": "clicked"}]}}},
        {"name": "Shade", "rect": {"anchor": "fill"}, "components": {"HitArea": {}}},
        {"name": "Ear", "components": {"Probe": {}}})");
    Tap({0, 0});
    canvas->Find("Shade")->SetActive(false);
    // The button reaches 100 canvas units, or one world unit, from its centre, so the release at 3
    // is outside.
    Drag({0, 0}, {3, 0});
    EXPECT_EQ(TakeDiary(), "");

    Tap({0, 0});
    EXPECT_EQ(TakeDiary(), "Ear:clicked");
}

TEST_F(Pointers, AnInputFieldTakesTextUntilAPressElsewhere) {
    const Ref<SceneObject> canvas = SpawnOnCanvas(
        R"({"rect": {"size": 200}, "components": {"Text": {}, "InputField": {"label": ".", "text": "1"}}})");
    std::string edited;
    canvas->GetComponentInChildren<InputField>()->OnEndEdit += {this, [&](const std::string& text) { edited = text; }};

    Tap({0, 0});
    m_platform->QueueEvent(TextInput{"2é"});
    // Removes the whole "é", which is two bytes in UTF-8, and leaves "12".
    PressKey(Key::Backspace);
    // 500 canvas units above the centre is well outside the field, so this press ends the edit.
    Tap({0, 5});

    EXPECT_EQ(edited, "12");
}

TEST_F(Pointers, ALayoutGroupCentresItsActiveChildrenAndShrinksThemToFit) {
    const Ref<SceneObject> row = Spawn(R"({"rect": {"size": [200, 50]}, "components": {"LayoutGroup": {"spacing": 20}},
        "children": [{"rect": {"size": 60}}, {"rect": {"size": 240}, "active": false}, {"rect": {"size": 60}}]})");
    RunFrames();
    // The inactive child takes no room: 60 + 20 + 60 = 140 is centred, and the last child's middle
    // is at 70 - 30 = 40.
    EXPECT_EQ(row->Child(2)->LocalPosition().x, 40.0f);

    row->Child(1)->SetActive(true);
    RunFrames();
    // All three need 60 + 240 + 60 + 2 * 20 = 400 in a row of 200, so everything is halved: (200 -
    // 30) * 0.5 = 85.
    EXPECT_EQ(row->Child(2)->LocalPosition().x, 85.0f);
    EXPECT_EQ(row->Child(2)->LocalScale().x, 0.5f);
}

}  // namespace
}  // namespace Nalvo::Engine
