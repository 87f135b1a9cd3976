#pragma once

#include <string>
#include <vector>

#include "Engine/Scene/Component.h"
#include "Engine/Tasks/Task.h"

namespace Nalvo::Engine {
class Text;
}

namespace Nalvo::Puzzle::NimbrelWrapper {
class NimbrelPrivacy;
struct PlayerErasedSignal;
}  // namespace Nalvo::Puzzle::NimbrelWrapper

namespace Nalvo::PuzzleCore::Game {

/// The services' part of the settings screen: the player's customer identifier, and three links out of the game.
/// Without a services hub it says "offline", hides what needs one, and shrinks its child "Panel".
class NimbrelSettings final : public Engine::Component {
public:
    void Describe(Engine::Fields& fields) override;
    void Validate() const override;

    /// While this is set the links do nothing, so that the UI bot cannot leave the game.
    bool BlockOutGoingLinks() const { return m_blockOutGoingLinks; }
    void SetBlockOutGoingLinks(bool block) { m_blockOutGoingLinks = block; }

    void OpenPrivacy() const;
    void OpenOss() const;
    void OpenDataErasure() const;

private:
    static void DisableElements(const std::vector<Ref<Engine::SceneObject>>& elements);

    void OnEnable() override;
    void OnDisable() override;
    void OnPlayerErased(const Puzzle::NimbrelWrapper::PlayerErasedSignal& signal);

    Task<> UpdateVisuals();
    void ShowOffline();
    bool MayOpenLinks() const;
    Ref<Puzzle::NimbrelWrapper::NimbrelPrivacy> PrivacyForLinks() const;

    Ref<Engine::Text> m_customerIdLabel;
    std::string m_ossLicensingUrl;  ///< one that begins with a slash lies on the services' server
    std::vector<Ref<Engine::SceneObject>> m_disableElementsIfNotNimbrel;
    float m_disableElementsPanelHeight = 500.0f;
    bool m_blockOutGoingLinks = false;
};

}  // namespace Nalvo::PuzzleCore::Game
