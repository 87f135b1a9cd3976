#pragma once

#include <string>

#include "Engine/Scene/Component.h"

namespace Nalvo::PuzzleCore::UI {

/// Words a message on its object for the first levels, in which no life is spent yet: there its authored text, which
/// speaks of lives, gives way to `textBeforeLives`.
class LivesWording final : public Engine::Component {
public:
    void Describe(Engine::Fields& fields) override;

private:
    void Start() override;

    std::string m_textBeforeLives;
};

}  // namespace Nalvo::PuzzleCore::UI
