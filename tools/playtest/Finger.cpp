/*
 * Turns moves on the board into pointer and key events. World positions become pixels, and each
 * pointer event is queued and followed by one frame, so the game sees a gesture step by step. The
 * last pixel sent is remembered, which lets a press be held across commands and released later
 * where it stopped.
 */
#include "playtest/Finger.h"

#include "Engine/Rendering/Camera.h"
#include "Engine/Scene/World.h"
#include "PuzzleCore/Grid/SquareGrid.h"
#include "PuzzleCore/Grid/SquareTile.h"
#include "playtest/Controls.h"

namespace Nalvo::Playtest {

using Engine::PointerPhase;

namespace {

glm::vec2 PixelOf(glm::vec3 point) {
    return Engine::Camera::ScreenView().WorldToScreen(point);
}

glm::vec3 PositionOf(Grid::GridCoordinate cell) {
    return Controls::GetTile(cell)->Self()->Position();
}

}  // namespace

// A cell that does not exist throws before any event is sent, so no press is left hanging.
void Finger::Make(const Move& move) {
    if (const auto* const tap = std::get_if<TapCell>(&move)) {
        Tap(PositionOf(tap->Cell));
    } else if (const auto* const drag = std::get_if<DragCell>(&move)) {
        Hold(PositionOf(drag->From), PositionOf(drag->To));
        if (drag->Drops) Release();
    } else {
        PressButton(std::get<Press>(move).ButtonName);
    }
}

// Presses and drags but leaves the finger down; the caller decides when to call `Release`.
void Finger::Hold(glm::vec3 from, glm::vec3 aim) {
    constexpr int Steps = 4;
    Send(PointerPhase::Down, PixelOf(from));
    // The finger stops short by the offset: to aim at (5, 3) with an offset of (0, 1), it ends at
    // (5, 2). The offset is asked for after the press, once the game has handled it.
    const glm::vec3 to = aim - AimOffset();

    // The offsets can put the aim right under the press, and without a detour that would be a tap.
    if (glm::distance(glm::vec2(from), glm::vec2(to)) < 1.0f && from != aim) Send(PointerPhase::Move, PixelOf(aim));
    for (int step = 1; step <= Steps; ++step) {
        // The steps lie at 1/4, 1/2, 3/4 and 1, so the last one is exactly on `to`.
        Send(PointerPhase::Move, PixelOf(glm::mix(from, to, static_cast<float>(step) / Steps)));
    }
}

void Finger::Release() {
    Send(PointerPhase::Up, m_pixel);
}

void Finger::Tap(glm::vec3 point) {
    Send(PointerPhase::Down, PixelOf(point));
    Release();
}

void Finger::PressButton(std::string_view name) {
    // A button that is still easing in gets a moment. One that stays covered is tapped all the same.
    constexpr int PatienceFrames = 30;
    // The button is looked up again in each frame, as it may appear only while waiting.
    for (int i = 0; i < PatienceFrames && !Controls::IsReachable(Controls::FindButton(name)); ++i) m_session.RunFrame();

    const Ref<Engine::Button> button = Controls::FindButton(name);
    if (button) return Tap(Controls::CenterOf(*button));
    // A control that the board has bound as one of its cells, such as the charger's button.
    for (const Ref<Grid::SquareTile>& control : Engine::FindComponents<Grid::SquareTile>()) {
        if (control->Owner().Name() == name && control->Owner().IsActive()) return Tap(control->Owner().Position());
    }
    throw std::invalid_argument(Format("no button \"{0}\" is visible", name));
}

void Finger::PressKey(Engine::Key key) {
    m_session.Platform().QueueEvent(Engine::KeyInput{key, true});
    m_session.Platform().QueueEvent(Engine::KeyInput{key, false});
    // Both events are queued before the one frame, so the key goes down and up within it.
    m_session.RunFrame();
}

void Finger::Trace(std::span<const glm::vec2> pixels) {
    // There must be at least one pixel. With just one, the trace is a tap.
    Send(PointerPhase::Down, pixels.front());
    for (const glm::vec2 pixel : pixels.subspan(1)) Send(PointerPhase::Move, pixel);
    Release();
}

void Finger::Send(PointerPhase phase, glm::vec2 pixel) {
    m_pixel = pixel;
    m_session.Platform().QueueEvent(Engine::PointerInput{phase, pixel, FingerId});
    m_session.RunFrame();
}

glm::vec3 Finger::AimOffset() const {
    namespace RuleNames = PuzzleCore::Rules::RuleNames;
    const Grid::SquareGrid& board = *m_session.Board();
    return {board.FloatRule(RuleNames::FingerHorizontalOffset) + board.GridDragHandler()->GetShapeOffset().x,
            board.FloatRule(RuleNames::FingerVerticalOffset), 0.0f};
}

}  // namespace Nalvo::Playtest
