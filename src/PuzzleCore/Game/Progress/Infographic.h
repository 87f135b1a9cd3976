#pragma once

#include "Engine/Scene/Fields.h"

namespace Nalvo::PuzzleCore::Game {

/// On the root of a card's template: for how long the card is shown and, for a level's own card, when.
class Infographic final : public Engine::Component {
public:
    void Describe(Engine::Fields& fields) override {
        fields("showBeforeLevel", m_showBeforeLevel);
        fields("showAfterLevel", m_showAfterLevel);
        fields("showTime", m_showTime);
    }

    bool ShowBeforeLevel() const { return m_showBeforeLevel; }
    bool ShowAfterLevel() const { return m_showAfterLevel; }

    /// Seconds of game time.
    float ShowTime() const { return m_showTime; }

private:
    bool m_showBeforeLevel = false;
    bool m_showAfterLevel = false;
    float m_showTime = 2.0f;
};

}  // namespace Nalvo::PuzzleCore::Game
