#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "Engine/Core/EnumNames.h"

namespace Nalvo::PuzzleCore::Game {

/// Each is stored under its name, so renaming one loses the players' data.
enum class PlayerDataKeys {
    CurrentLevelIndex,
    LivesAmount,
    LivesLastRegenerationTime,  ///< a long
    CustomerId,                 ///< a string
    SoftCoinAmount,
    CoreRetryCount,
    InfographicIndex,
    MetaStarAmount,
    AnalyticsFingerprint,  ///< a long
    SessionId,             ///< a long
};
NALVO_ENUM_NAMES(PlayerDataKeys, CurrentLevelIndex, LivesAmount, LivesLastRegenerationTime, CustomerId, SoftCoinAmount,
                 CoreRetryCount, InfographicIndex, MetaStarAmount, AnalyticsFingerprint, SessionId)

/// Bits of one stored int.
enum class PlayerDataFlags { MetaStarChestTutorial = 1 };

/// Everything the player has earned, in the preferences store. It keeps no copy: each call goes to the store.
/// A key that is absent, or holds another kind of value, reads as the default. Longs are stored as decimal text.
namespace PlayerData {

int GetInt(PlayerDataKeys key, int defaultValue = 0);
void SetInt(PlayerDataKeys key, int newValue);
std::int64_t GetLong(PlayerDataKeys key, std::int64_t defaultValue = 0);
void SetLong(PlayerDataKeys key, std::int64_t newValue);
std::string GetString(PlayerDataKeys key, std::string_view defaultValue = {});
void SetString(PlayerDataKeys key, std::string_view stringValue);
bool HasKey(PlayerDataKeys key);

void SetFlag(PlayerDataFlags flag);
void UnsetFlag(PlayerDataFlags flag);

/// Whether every bit of the flag is set.
bool GetFlag(PlayerDataFlags flag);

int GetInt(std::string_view key, int defaultValue = 0);
void SetInt(std::string_view key, int newValue);
void SetLong(std::string_view key, std::int64_t newValue);
std::string GetString(std::string_view key, std::string_view defaultValue = {});
void SetString(std::string_view key, std::string_view stringValue);

void DeleteKeys(std::span<const std::string> keys);

/// Empties the whole store, the mute switches included.
void DeleteAll();

}  // namespace PlayerData

}  // namespace Nalvo::PuzzleCore::Game

namespace Nalvo::PuzzleCore {
using Game::PlayerDataKeys;
namespace PlayerData = Game::PlayerData;
}  // namespace Nalvo::PuzzleCore
