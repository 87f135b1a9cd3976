#pragma once

#include <vector>

#include "Engine/Scene/Component.h"
#include "PuzzleCore/Grid/BoardHosts.h"

namespace Nalvo::PuzzleCore::Game {

/// Shows the cards that explain something before or after a level: the level's own, or the next of a rotation.
class InfographicsHandler final : public Engine::Component, public Grid::IInfographics {
public:
    /// The stored place in the rotation.
    static int CurrentInfographicIndex();
    static void SetCurrentInfographicIndex(int index);

    void Describe(Engine::Fields& fields) override;
    void Validate() const override;

    Task<> ShowInfoGraphAsync(Ref<Engine::Template> infographicTemplate, bool isLevelStart) override;

    /// Each card once, and from then on the first; none when there are no cards.
    Ref<Engine::Template> GetNextInfographicTemplate() const;

private:
    // When the rotation may be shown.
    bool m_showAtLevelStart = false;
    bool m_showAtLevelEnd = false;

    std::vector<Ref<Engine::Template>> m_infographics;
};

}  // namespace Nalvo::PuzzleCore::Game
