/*
 * Checks that a handle to a destroyed object turns empty and throws when used, and that an event
 * removes and skips the right handlers. The listener records what it hears in order, so its list
 * shows which handlers ran and which did not.
 */
#include "Engine/Core/Event.h"

#include <gmock/gmock.h>

namespace Nalvo::Engine {
namespace {

struct IListener {
    virtual ~IListener() = default;
    virtual void Hear(int value) = 0;
};

struct Listener final : IListener, Object {
    void Hear(int value) override { Heard.push_back(value); }
    void HearNegated(int value) { Heard.push_back(-value); }

    std::vector<int> Heard;
};

TEST(Ref, EmptiesWithItsTargetAndThenRaisesAnError) {
    auto listener = std::make_unique<Listener>();
    // Made from a pointer to the interface, which is no Object itself; As still finds the whole
    // listener.
    const Ref<IListener> handle = static_cast<IListener*>(listener.get());
    EXPECT_EQ(handle.As<Listener>(), listener.get());

    listener.reset();

    EXPECT_FALSE(handle);
    EXPECT_EQ(handle, nullptr);
    EXPECT_THAT([&] { handle->Hear(1); },
                testing::ThrowsMessage<std::logic_error>(testing::HasSubstr("IListener that has been destroyed")));
}

TEST(Event, RemovesTheLatestHandlerOfTheSameObjectAndFunction) {
    Listener first;
    Listener second;
    Event<int> event;
    event += {&first, &Listener::Hear};
    event += {&first, &Listener::HearNegated};
    event += {&first, &Listener::Hear};
    event += {&second, &Listener::Hear};

    // Of the two equal handlers the later goes, which leaves 7 and then -7; removing the earlier
    // would give -7 first. The next line matches no handler and changes nothing.
    event -= {&first, &Listener::Hear};
    event -= {&second, &Listener::HearNegated};
    event(7);

    EXPECT_THAT(first.Heard, testing::ElementsAre(7, -7));
    EXPECT_THAT(second.Heard, testing::ElementsAre(7));
}

TEST(Event, SkipsAHandlerWhoseObjectWentWhileItWasBeingRaised) {
    Listener survivor;
    auto victim = std::make_unique<Listener>();
    Event<int> event;
    // Added first, so that it destroys the victim before the victim's own turn comes in the same
    // raising.
    event += {&survivor, [&](int) { victim.reset(); }};
    event += {victim.get(), &Listener::Hear};
    event += {&survivor, &Listener::Hear};

    event(1);

    EXPECT_THAT(survivor.Heard, testing::ElementsAre(1));
}

}  // namespace
}  // namespace Nalvo::Engine
