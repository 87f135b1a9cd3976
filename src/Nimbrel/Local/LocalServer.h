#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "Nimbrel/NimbrelSDK.h"

namespace Nimbrel::Local {

/// Stands in for the hosted services, on threads of this process and on 127.0.0.1 alone. It serves for as long as it
/// lives.
class LocalServer final : public StandIn {
public:
    struct Options : StandIn::Options {
        int Port = 0;                         ///< 0 takes a free one
        std::function<std::int64_t()> Clock;  ///< seconds since 1970; the system's when empty
    };

    /// Raises an error when the database or the port cannot be opened.
    explicit LocalServer(const Options& options);
    ~LocalServer() override;

    /// The stand-in that the game starts when it has no hosted services.
    static std::unique_ptr<StandIn> Start(const StandIn::Options& options);

    int Port() const;
    std::string Url() const override;

private:
    class Implementation;
    std::unique_ptr<Implementation> m_implementation;
};

}  // namespace Nimbrel::Local
