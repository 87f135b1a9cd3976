#pragma once

#include <string>
#include <string_view>

#include "Engine/Core/Event.h"
#include "Engine/Scene/Component.h"
#include "Nimbrel/Types.h"

namespace Nalvo::Engine {
class Template;
}

namespace Nimbrel {

/// One of the SDK's dialogs, drawn over whatever the game shows. It sits at the top of its template, whose buttons
/// call `Answer` and `FollowLink`.
class DialogView final : public Engine::Component {
public:
    /// The template templates/services/<name>; empty, with a logged error, when it cannot be used.
    static Ref<Engine::Template> TryLoad(std::string_view name);

    /// Empty when there is no template, or another dialog is on screen.
    static Ref<DialogView> TryOpen(const Ref<Engine::Template>& dialog);

    /// The dialog on screen, if there is one.
    static Ref<DialogView> Current() { return s_current; }

    /// Completes when the dialog has gone, with its answer; that is empty when it went without one.
    static Task<std::string> WaitForAnswer(Ref<DialogView> view, CancellationToken token);

    /// Raised with the name of a link that the player has pressed.
    Nalvo::Event<const std::string&> OnLink;

    void Describe(Engine::Fields& fields) override;

    void Answer(const std::string& answer);
    void Close();

private:
    void Update() override;
    void FollowLink(const std::string& link) { OnLink(link); }

    static inline Ref<DialogView> s_current;

    bool m_outlivesScene = true;
    std::shared_ptr<std::string> m_answer = std::make_shared<std::string>();  ///< outlives the dialog, for who waits
};

}  // namespace Nimbrel
