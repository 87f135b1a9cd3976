/*
 * Copies the goals' remaining moves into the label, polling on each update but writing just on a
 * change.
 */
#include "PuzzleCore/Tetris/ShapesLeftLabel.h"

#include "Engine/Core/Format.h"
#include "Engine/Scene/Fields.h"
#include "Engine/UI/Text.h"
#include "PuzzleCore/Grid/Goals/SquareGridGoals.h"

namespace Nalvo::PuzzleCore::Tetris {

void ShapesLeftLabel::Describe(Engine::Fields& fields) {
    fields.Required("goals", m_goals);
    fields.Required("label", m_label);
}

void ShapesLeftLabel::Update() {
    const int count = m_goals->MovesLeft();
    // An empty m_shownCount differs from any number, so the first update writes even a count of 0.
    if (std::exchange(m_shownCount, count) != count) m_label->SetText(Format("{0} more", count));
}

}  // namespace Nalvo::PuzzleCore::Tetris
