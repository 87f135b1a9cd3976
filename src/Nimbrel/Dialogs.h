#pragma once

#include <string>

#include "Nimbrel/Eraser.h"
#include "Nimbrel/Session.h"

namespace Nalvo::Engine {
class Template;
}

namespace Nimbrel {

class DialogView;

/// Base of the dialogs that ask the player something on the server's behalf. Their texts are in English; the locale
/// goes to the pages that they link to.
class ServiceDialog : public SessionService {
public:
    /// Also closes the dialog.
    void Dispose();

protected:
    ServiceDialog(std::shared_ptr<Session> session, std::string locale);

    bool TryLoad(std::string_view name);

    /// Shows the loaded dialog until it is answered; none when it cannot be shown now.
    Task<std::optional<std::string>> AskAsync(CancellationToken token);

private:
    void FollowLink(const std::string& link) const;

    std::string m_locale;
    Ref<Engine::Template> m_template;
    Ref<DialogView> m_view;
};

/// Asks the player to accept the terms of service.
class TosDialog final : public ServiceDialog {
public:
    enum class TosState { TosStateUnknown, TosStateNotAccepted, TosStateAccepted };

    struct InitializeResult {
        bool IsSuccessful = false;
        TosDialog::TosState TosState = TosState::TosStateUnknown;
    };

    TosDialog(std::shared_ptr<Session> session, std::string locale);

    /// Asks the server whether the terms are accepted.
    Task<InitializeResult> InitializeAsync(CancellationToken token);

    /// An acceptance holds for this run even when the server cannot be told, so that an outage locks nobody out.
    Task<Result> ShowAsync(CancellationToken token);

    TosState GetTosState() const { return m_state; }

private:
    TosState m_state = TosState::TosStateUnknown;
};

/// Tells the player where the erasure of their data stands, and offers to cancel one that is only scheduled.
class ErasureDialog final : public ServiceDialog {
public:
    explicit ErasureDialog(const std::shared_ptr<Session>& session, std::string locale = {});

    /// Fails when there is no erasure to tell of.
    Task<Result> InitializeAsync(CancellationToken token);
    Task<Result> ShowAsync(CancellationToken token);

    /// The erasure's state as the dialog last learnt it; none before it has.
    std::optional<Eraser::Erasure::ErasureState> GetErasureState() const { return m_state; }

    void Dispose();

private:
    Task<Result> CancelAsync(CancellationToken token);

    Eraser m_eraser;
    std::optional<Eraser::Erasure::ErasureState> m_state;
};

}  // namespace Nimbrel
