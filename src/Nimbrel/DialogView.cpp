#include "Nimbrel/DialogView.h"

#include "Engine/Core/ScopeExit.h"
#include "Engine/Input/Input.h"
#include "Engine/Scene/Fields.h"
#include "Engine/Scene/World.h"

namespace Nimbrel {

Ref<Engine::Template> DialogView::TryLoad(std::string_view name) {
    const std::string path = "templates/services/" + std::string(name);
    try {
        const auto dialog = Engine::Content::Current().Load<Engine::Template>(path);
        if (dialog->Root().GetComponent<DialogView>()) return dialog;
        Log::Error("{0} has no DialogView on its top object", path);
    } catch (const Engine::ContentError& error) {
        Log::Exception(error);
    }
    return nullptr;
}

Ref<DialogView> DialogView::TryOpen(const Ref<Engine::Template>& dialog) {
    if (!dialog || s_current) return nullptr;
    const Ref<Engine::SceneObject> object = Engine::Instantiate(dialog);
    s_current = object->GetComponent<DialogView>();
    if (s_current->m_outlivesScene) Engine::World::Current().KeepAcrossScenes(*object);
    return s_current;
}

Task<std::string> DialogView::WaitForAnswer(Ref<DialogView> view, CancellationToken token) {
    const Engine::ScopeExit closeWhenCancelled([&view] {
        if (view) view->Close();
    });
    const std::shared_ptr<const std::string> answer = view->m_answer;
    co_await EndWith(token);
    while (view) co_await NextFrame();
    co_return *answer;
}

void DialogView::Describe(Engine::Fields& fields) {
    fields("outlivesScene", m_outlivesScene);
    fields.Operation("Answer", &DialogView::Answer);
    fields.Operation("Close", &DialogView::Close);
    fields.Operation("FollowLink", &DialogView::FollowLink);
}

void DialogView::Answer(const std::string& answer) {
    *m_answer = answer;
    Close();
}

void DialogView::Close() {
    Engine::Destroy(&Owner());
}

void DialogView::Update() {
    if (Engine::Input::Current().WasPressed(Engine::Key::Escape)) Close();
}

}  // namespace Nimbrel
