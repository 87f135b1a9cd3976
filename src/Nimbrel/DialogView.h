#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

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

    /// Empty when there is no template, or that dialog is on screen already.
    static Ref<DialogView> TryOpen(const Ref<Engine::Template>& dialog);

    /// The top dialog on screen, if there is one.
    static Ref<DialogView> Current();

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

    static inline std::vector<Ref<DialogView>> s_open;  ///< bottom first

    bool m_outlivesScene = true;
    Ref<Engine::Template> m_template;
    std::shared_ptr<std::string> m_answer = std::make_shared<std::string>();  ///< outlives the dialog, for who waits
};

}  // namespace Nimbrel
