#pragma once

#include "Engine/Scene/Component.h"

namespace Nalvo::Engine {
class UIDocument;
}

namespace Nalvo::PuzzleCore::DebugMenu {

/// Keeps a document inside the screen's safe area.
class SafeAreaScaler final : public Engine::Component {
public:
    void Describe(Engine::Fields& fields) override;

    void UpdateSafeArea() const;

private:
    void OnEnable() override;

    bool m_updateOnEnable = false;
    Ref<Engine::UIDocument> m_uiDocument;
};

}  // namespace Nalvo::PuzzleCore::DebugMenu
