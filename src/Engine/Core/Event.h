#pragma once

#include <memory>
#include <vector>

#include "Engine/Core/Handler.h"

namespace Nalvo::Engine {

/// A multicast notification: `OnChanged += {this, &Label::Refresh}` subscribes, and `OnChanged(value)` raises it.
///
/// The list of handlers is replaced, never edited, so a change made while the event is being raised counts from the
/// next time on, and raising allocates nothing. An error in a handler skips the rest and reaches the raiser.
template <class... Args>
class Event {
public:
    void operator+=(Handler<Args...> handler) {
        List handlers = LiveHandlers();
        handlers.push_back(std::move(handler));
        Replace(std::move(handlers));
    }

    /// Removes the most recently added equal handler, if there is one.
    void operator-=(const Handler<Args...>& handler) {
        List handlers = LiveHandlers();
        for (auto entry = handlers.end(); entry != handlers.begin();) {
            if (*--entry != handler) continue;
            handlers.erase(entry);
            break;
        }
        Replace(std::move(handlers));
    }

    void operator()(Args... args) const {
        const std::shared_ptr<const List> handlers = m_handlers;
        if (!handlers) return;
        for (const Handler<Args...>& handler : *handlers) handler(args...);
    }

    void Clear() { m_handlers.reset(); }

private:
    using List = std::vector<Handler<Args...>>;

    List LiveHandlers() const {
        List handlers = m_handlers ? *m_handlers : List();
        std::erase_if(handlers, [](const Handler<Args...>& handler) { return !handler; });
        return handlers;
    }

    void Replace(List handlers) { m_handlers = std::make_shared<const List>(std::move(handlers)); }

    std::shared_ptr<const List> m_handlers;
};

}  // namespace Nalvo::Engine

namespace Nalvo {
using Engine::Event;
}
