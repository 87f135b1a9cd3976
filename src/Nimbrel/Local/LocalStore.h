#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Platform/Database.h"
#include "Nimbrel/Types.h"

namespace Nimbrel::Local {

/// The stand-in's records. Of credentials and tokens it keeps only hashes. Times are seconds since 1970.
class LocalStore {
public:
    struct Event {
        std::string Id;
        std::string Name;
        std::string Time;
        std::string ParametersJson;
    };

    struct Account {
        std::string PlayerId;
        std::string CustomerId;
        bool HasAcceptedTerms = false;
        std::optional<std::int64_t> ErasureDue;
        bool IsErased = false;
        std::optional<std::int64_t> ErasedAt;  ///< none for a player erased by an earlier version, which kept no time
    };

    static constexpr std::chrono::seconds TokenLife = std::chrono::days(1);
    static constexpr std::chrono::seconds ErasureDelay = std::chrono::days(7);

    /// The store lives on the player's disk, so it keeps only the latest events.
    static constexpr int EventCapacity = 20'000;

    /// Past this many players, no more can register.
    static constexpr int PlayerCapacity = 1000;

    explicit LocalStore(const std::filesystem::path& file);

    /// Drops every token: one is worth something only to the run of the game that it was handed to.
    void ForgetTokens();

    /// Drops the tokens that have run out, and carries out the erasures that are due. An erased player is kept, with
    /// the time of the erasure, until the game has told them of it.
    void CatchUp(std::int64_t now);

    /// Adds a player, and gives their refresh credential; none when `PlayerCapacity` players are registered already.
    std::optional<std::string> TryRegister();
    std::string IssueToken(const Account& account, std::int64_t now);

    std::optional<Account> FindByCredential(const std::string& credential);
    std::optional<Account> FindByToken(const std::string& token);

    void Save(const Account& account);
    void Remove(const Account& account);

    /// The hashes of the tokens that the player holds and that have not run out, with the time at which each does.
    std::vector<std::pair<std::string, std::int64_t>> TokensOf(const Account& account);

    /// Appends the events that the player has not sent before.
    void AddEvents(const Account& account, const std::vector<Event>& events);
    std::vector<Event> EventsOf(const Account& account);

private:
    void AddTimeOfErasure();
    std::optional<Account> Find(const std::vector<Engine::Database::Row>& playerIds);

    Engine::Database m_database;
};

}  // namespace Nimbrel::Local
