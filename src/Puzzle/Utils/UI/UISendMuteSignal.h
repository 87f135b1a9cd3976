#pragma once

#include <string>

#include "Engine/Scene/Component.h"

namespace Nalvo::Engine {
class Text;
}

namespace Nalvo::Puzzle::Utils::UI {

/// A mute button with a text label. The label speaks of the mute, so it ends in "ON" while the sound is off.
class UISendMuteSignal final : public Engine::Component {
public:
    void Describe(Engine::Fields& fields) override;

    void SendMuteSignal();

private:
    std::string m_muteName = "Music";
    Ref<Engine::Text> m_text;
};

}  // namespace Nalvo::Puzzle::Utils::UI
