#pragma once

#include <functional>
#include <string>

#include "playtest/Finger.h"

namespace Nalvo::Playtest {

class Arguments;

/// Carries out the commands of docs/playtest.md on one run of the game.
class Driver {
public:
    explicit Driver(const SessionOptions& options);

    /// Answers with the state of the game, or with `{"error": "..."}`.
    Json Run(const std::string& line);

    Session& GetSession() { return m_session; }

private:
    enum class When { BeforeStart, AfterStart, Always };

    struct Command {
        std::string_view Usage;
        When Allowed;
        std::function<void(const Arguments&)> Action;
    };

    std::vector<Command> Commands();
    void Execute(const Arguments& arguments);

    void UseSingleLevel(const std::string& file);
    void SetRule(const Arguments& arguments);
    void Start();
    void Drag(const Arguments& arguments, bool drops);

    Session m_session;
    Finger m_finger{m_session};
    Engine::RandomGenerator m_monkeyChance;
    std::string_view m_result;  ///< of the command in hand, when that is `auto`
};

}  // namespace Nalvo::Playtest
