#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "Engine/Core/EnumNames.h"
#include "Engine/Core/Handler.h"
#include "Nimbrel/Types.h"

namespace Nimbrel {

class DialogView;

/// Shows interstitials. A placement goes round `Hidden`, `Ready`, `Shown`, and rests for some minutes before it is
/// ready again.
class Ads final : public Engine::Object {
public:
    enum class State { Hidden, Shown, Expanded, Ready, Failed };
    using StateChangedHandler = Nalvo::Handler<const std::string&, State>;

    static constexpr std::chrono::minutes RestTime{5};

    explicit Ads(const std::shared_ptr<Session>& session);

    void AddPlacement(const std::string& placement);
    void SetStateChangedHandler(StateChangedHandler handler) { m_onStateChanged = std::move(handler); }

    /// Raises an error for a placement that was never added.
    State GetState(const std::string& placement) const;

    /// Whether the ad is now on screen. If it is, `Hidden` follows later, however the ad goes away.
    Task<bool> ShowAsync(std::string placement);

    void Dispose();

private:
    Task<> BecomeReady(std::string placement, std::chrono::milliseconds delay);
    Task<> HideWhenClosed(std::string placement);
    void Hide(const std::string& placement);
    void SetState(const std::string& placement, State state);

    Nalvo::OrderedMap<std::string, State> m_states;
    StateChangedHandler m_onStateChanged;
    Ref<DialogView> m_card;
    CancellationSource m_disposal;
};
NALVO_ENUM_NAMES(Ads::State, Hidden, Shown, Expanded, Ready, Failed)

}  // namespace Nimbrel
