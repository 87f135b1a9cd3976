/*
 * Runs each placement's cycle with tasks that nobody awaits: one makes it ready after a delay,
 * another hides it once its card has closed. All changes but those at disposal go through
 * `SetState`, which tells the handler.
 */
#include "Nimbrel/Ads.h"

#include <stdexcept>

#include "Nimbrel/DialogView.h"

namespace Nimbrel {

Ads::Ads(const std::shared_ptr<Session>& session) {
    if (!session) throw std::invalid_argument("Ads need a session");
}

void Ads::AddPlacement(const std::string& placement) {
    if (m_states.TryAdd(placement, State::Hidden)) BecomeReady(placement, 0ms).Forget();
}

Ads::State Ads::GetState(const std::string& placement) const {
    const State* const state = m_states.Find(placement);
    if (!state) throw std::invalid_argument(placement + " is not a valid placement identifier");
    return *state;
}

Task<bool> Ads::ShowAsync(std::string placement) {
    // A placement that was never added raises an error here, while one that is merely not ready
    // gives false.
    if (GetState(placement) != State::Ready) co_return false;

    const Ref<DialogView> card = DialogView::TryOpen(DialogView::TryLoad("interstitial"));
    // The handler hears `Failed`, then `Hidden`, and the placement rests as after a shown ad.
    if (!card) {
        SetState(placement, State::Failed);
        Hide(placement);
        co_return false;
    }
    m_card = card;
    SetState(placement, State::Shown);
    HideWhenClosed(placement).Forget();
    co_return true;
}

void Ads::Dispose() {
    // The tasks are cancelled before the card closes, so that hiding is left to the loop below and
    // no new rest begins.
    m_disposal.Cancel();
    if (m_card) m_card->Close();
    for (auto& [placement, state] : m_states) {
        if (std::exchange(state, State::Hidden) == State::Shown) m_onStateChanged(placement, State::Hidden);
    }
}

// The name is taken by value, as the caller's string may be gone when the task goes on.
Task<> Ads::BecomeReady(std::string placement, std::chrono::milliseconds delay) {
    co_await EndWith(m_disposal.Token());
    co_await Nalvo::DelayRealTime(delay);
    SetState(placement, State::Ready);
}

Task<> Ads::HideWhenClosed(std::string placement) {
    co_await DialogView::WaitForAnswer(m_card, m_disposal.Token());
    Hide(placement);
}

void Ads::Hide(const std::string& placement) {
    SetState(placement, State::Hidden);
    BecomeReady(placement, RestTime).Forget();
}

void Ads::SetState(const std::string& placement, State state) {
    m_states[placement] = state;
    m_onStateChanged(placement, state);
}

}  // namespace Nimbrel
