/*
 * Turns each change of moves into one of two clips, and listens only while enabled.
 */
#include "PuzzleCore/UI/MovesLabel.h"

#include "Engine/Animation/AnimationPlayer.h"
#include "Engine/Scene/Fields.h"

namespace Nalvo::PuzzleCore::UI {

void MovesLabel::Describe(Engine::Fields& fields) {
    fields.Required("animation", m_animation);
}

void MovesLabel::PlayWarningAnimation() {
    m_animation->Play("Warning");
}

void MovesLabel::StopAnimation() {
    m_animation->Play("Stop");
}

void MovesLabel::OnEnable() {
    Signals::Connect<Grid::MovesChangedSignal>({this, &MovesLabel::OnMovesChanged});
}

void MovesLabel::OnDisable() {
    // Names the same object and method as OnEnable, which is what pairs the two.
    Signals::Disconnect<Grid::MovesChangedSignal>({this, &MovesLabel::OnMovesChanged});
}

void MovesLabel::OnMovesChanged(const Grid::MovesChangedSignal& signal) {
    if (signal.LowMovesWarning) {
        PlayWarningAnimation();
    } else {
        // "Stop" is a clip too, played at each signal without a warning, even if none came before.
        StopAnimation();
    }
}

}  // namespace Nalvo::PuzzleCore::UI
