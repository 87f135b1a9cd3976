/*
 * Turns reads and writes of the player's progress into calls on the platform's preferences store.
 * The overloads that take an enum key look up its name; values then pass through the string
 * overloads, which talk to the store. Longs take the string path as decimal text, and flags are
 * bits of one int kept under a key of its own.
 */
#include "PuzzleCore/Game/PlayerData/PlayerData.h"

#include "Engine/Core/Numbers.h"
#include "Engine/Platform/Platform.h"

namespace Nalvo::PuzzleCore::Game::PlayerData {

namespace {

using Engine::NameOf;

constexpr std::string_view FlagsKey = "PlayerDataFlags";

Engine::Preferences& Store() {
    return Engine::Platform::Current().GetPreferences();
}

}  // namespace

int GetInt(PlayerDataKeys key, int defaultValue) {
    return GetInt(NameOf(key), defaultValue);
}

void SetInt(PlayerDataKeys key, int newValue) {
    SetInt(NameOf(key), newValue);
}

std::int64_t GetLong(PlayerDataKeys key, std::int64_t defaultValue) {
    // An absent key comes back as empty text, which is no number, so `value_or` supplies the
    // default, as it does for other text that cannot be parsed.
    return Engine::ParseNumber<std::int64_t>(GetString(key)).value_or(defaultValue);
}

void SetLong(PlayerDataKeys key, std::int64_t newValue) {
    SetLong(NameOf(key), newValue);
}

std::string GetString(PlayerDataKeys key, std::string_view defaultValue) {
    return GetString(NameOf(key), defaultValue);
}

void SetString(PlayerDataKeys key, std::string_view stringValue) {
    SetString(NameOf(key), stringValue);
}

bool HasKey(PlayerDataKeys key) {
    return Store().HasKey(NameOf(key));
}

void SetFlag(PlayerDataFlags flag) {
    // Reads the whole int back first, so the other bits survive: a stored 4 with flag 1 becomes 5.
    SetInt(FlagsKey, GetInt(FlagsKey) | static_cast<int>(flag));
}

void UnsetFlag(PlayerDataFlags flag) {
    // The inverted mask keeps each bit but the flag's own: 5 without flag 1 becomes 4.
    SetInt(FlagsKey, GetInt(FlagsKey) & ~static_cast<int>(flag));
}

bool GetFlag(PlayerDataFlags flag) {
    const auto bits = static_cast<int>(flag);
    // Comparing with `bits` rather than with 0 matters for a value of several bits: stored 1
    // against 3 gives 1, which is not 3, so the answer is false.
    return (GetInt(FlagsKey) & bits) == bits;
}

int GetInt(std::string_view key, int defaultValue) {
    return Store().GetInt(key, defaultValue);
}

void SetInt(std::string_view key, int newValue) {
    Store().SetInt(key, newValue);
}

void SetLong(std::string_view key, std::int64_t newValue) {
    SetString(key, std::to_string(newValue));
}

std::string GetString(std::string_view key, std::string_view defaultValue) {
    return Store().GetString(key, defaultValue);
}

void SetString(std::string_view key, std::string_view stringValue) {
    Store().SetString(key, stringValue);
}

void DeleteKeys(std::span<const std::string> keys) {
    for (const std::string& key : keys) Store().DeleteKey(key);
}

void DeleteAll() {
    Store().DeleteAll();
}

}  // namespace Nalvo::PuzzleCore::Game::PlayerData
