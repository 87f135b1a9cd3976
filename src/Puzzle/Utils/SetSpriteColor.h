#pragma once

#include "Engine/Core/Color.h"
#include "Engine/Scene/Component.h"

namespace Nalvo::Puzzle::Utils {

/// Gives one colour to every sprite on its object and below it, once, so that a template can be reused in many.
class SetSpriteColor final : public Engine::Component {
public:
    void Describe(Engine::Fields& fields) override;

private:
    void Awake() override;

    Engine::Color m_newColor;
};

}  // namespace Nalvo::Puzzle::Utils
