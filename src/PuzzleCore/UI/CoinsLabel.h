#pragma once

#include "Engine/Scene/Fields.h"

namespace Nalvo::PuzzleCore::UI {

/// Marks the coin counter, so that a reward's coin knows where to fly.
class CoinsLabel final : public Engine::Component {
public:
    void Describe(Engine::Fields& fields) override { fields.Required("coinFlierTarget", m_coinFlierTarget); }

    Ref<Engine::SceneObject> CoinFlierTarget() const { return m_coinFlierTarget; }

private:
    Ref<Engine::SceneObject> m_coinFlierTarget;
};

}  // namespace Nalvo::PuzzleCore::UI
