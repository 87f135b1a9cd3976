#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Platform/Database.h"
#include "Nimbrel/Secrets.h"
#include "Nimbrel/Types.h"

namespace Nimbrel {

/// What the SDK keeps on the device for one server: secrets, encrypted, and the events that wait for delivery.
class DeviceStore {
public:
    struct Event {
        std::string Id;
        std::string Json;
    };

    /// Past this many waiting events, each new one pushes out the oldest.
    static constexpr int EventCapacity = 2000;

    DeviceStore(const std::filesystem::path& file, Vault vault);

    const Vault& GetVault() const { return m_vault; }

    /// None when the secret is absent, or the key that protected it is gone.
    std::optional<std::string> FindSecret(const std::string& name);
    void SetSecret(const std::string& name, const std::string& secret);
    void RemoveSecret(const std::string& name);

    /// Removes every secret, as when the key that sealed them is gone. The waiting events stay.
    void ForgetSecrets();

    void AddEvent(const Event& event);
    std::vector<Event> OldestEvents(int count);

    /// Removes an event and all before it.
    void RemoveEventsThrough(const std::string& id);

private:
    Engine::Database m_database;
    Vault m_vault;
};

}  // namespace Nimbrel
