#pragma once

#include "Engine/Scene/Component.h"

namespace Nalvo::Puzzle::Utils::Audio {

/// The sound and music switches of the settings screen.
class AudioSettings final : public Engine::Component {
public:
    void Describe(Engine::Fields& fields) override;

    void ToggleSfx();
    void ToggleMusic();

private:
    void OnEnable() override { Refresh(); }

    void Refresh();

    Ref<Engine::SceneObject> m_sfxDisabledIcon;
    Ref<Engine::SceneObject> m_musicDisabledIcon;
};

}  // namespace Nalvo::Puzzle::Utils::Audio
