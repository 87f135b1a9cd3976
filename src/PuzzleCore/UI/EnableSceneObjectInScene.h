#pragma once

#include "Engine/Scene/Component.h"

namespace Nalvo::PuzzleCore::UI {

/// Keeps its object only when it starts during a level, for parts of a popup that make no sense on the meta screen.
class EnableSceneObjectInScene final : public Engine::Component {
public:
    void Describe(Engine::Fields& fields) override;

private:
    void Start() override;

    bool m_enableInCore = true;  ///< when clear, the object is never kept
};

}  // namespace Nalvo::PuzzleCore::UI
