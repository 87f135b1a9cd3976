#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Handler.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Service.h"

namespace Nalvo::Engine {

/// Something that offers actions in the debug console.
class IOptionsContainer {
public:
    struct Action {
        std::string Name;
        Handler<> Run;
    };

    virtual ~IOptionsContainer() = default;
    virtual std::vector<Action> Actions() = 0;
};

/// What the in-game console holds for a whole run: the end of the log, and the options. A DebugConsoleView shows it.
class DebugConsole : public Service<DebugConsole> {
public:
    const LogRecorder& RecentLog() const { return m_log; }

    const std::vector<std::unique_ptr<IOptionsContainer>>& OptionsContainers() const { return m_containers; }
    void AddOptionsContainer(std::unique_ptr<IOptionsContainer> options) { m_containers.push_back(std::move(options)); }

private:
    static constexpr std::size_t KeptMessages = 200;

    LogRecorder m_log{KeptMessages};
    std::vector<std::unique_ptr<IOptionsContainer>> m_containers;
};

}  // namespace Nalvo::Engine
