#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace Nimbrel::Local {

/// Stands in for the hosted services, on threads of this process and on 127.0.0.1 alone. It serves for as long as it
/// lives.
class LocalServer {
public:
    struct Options {
        std::filesystem::path DatabaseFile;
        std::filesystem::path ContentFolder;  ///< holds services/, with the configuration and the pages
        std::string ClientId;                 ///< of the one client that is let in
        std::string ClientSecret;
        int Port = 0;                         ///< 0 takes a free one
        std::function<std::int64_t()> Clock;  ///< seconds since 1970; the system's when empty
    };

    /// Raises an error when the database or the port cannot be opened.
    explicit LocalServer(const Options& options);
    ~LocalServer();

    int Port() const;
    std::string Url() const;

private:
    class Implementation;
    std::unique_ptr<Implementation> m_implementation;
};

}  // namespace Nimbrel::Local
