#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Engine/Platform/TemporaryFolder.h"
#include "playtest/AutoPlay.h"
#include "playtest/Finger.h"

namespace Nalvo::Playtest {

class Arguments;

/// Carries out the commands of docs/playtest.md on one run of the game.
class Driver {
public:
    explicit Driver(SessionOptions options);

    /// Answers with the state of the game, or with `{"error": "..."}`.
    Json Run(const std::string& line);

    /// Raises an error when a relaunch has failed, and no game runs.
    Session& GetSession();

private:
    enum class When { BeforeStart, AfterStart, Always };

    struct Command {
        std::string_view Usage;
        When Allowed;
        std::function<void(const Arguments&)> Action;
        bool IsSetup = false;  ///< whether a relaunched game needs it again
    };

    std::vector<Command> Commands();
    void Execute(const Arguments& arguments);

    void UseSingleLevel(const std::string& file);
    void SetRule(const Arguments& arguments);
    void Start();
    void Drag(const Arguments& arguments, bool drops);

    /// Ends the game and opens it again on the same data, as a player who quits and comes back, and starts it.
    void Relaunch();
    /// Makes the move that the tutorial asks for, and settles.
    void FollowStep();
    void PlayLikeAMonkey(double seconds);

    SessionOptions m_options;
    /// Holds the data when no folder was given, so that a relaunched game finds what the last one saved.
    std::unique_ptr<Engine::TemporaryFolder> m_temporaryFolder;
    std::vector<std::string> m_setup;  ///< the commands that a relaunched game needs again, such as `level` and `rule`
    int m_earlierErrors = 0;           ///< logged by the launches before this one
    int m_relaunches = 0;
    std::int64_t m_quitAt = 0;         ///< the wall clock when the last launch ended
    std::string m_launchFailure;       ///< why there is no game, when its relaunch failed
    std::optional<Session> m_session;  ///< none after a relaunch that failed
    std::optional<Finger> m_finger;
    Engine::RandomGenerator m_monkeyChance;
    LevelEnd m_result;  ///< of the command in hand, when that is `auto` or `deal`
};

}  // namespace Nalvo::Playtest
