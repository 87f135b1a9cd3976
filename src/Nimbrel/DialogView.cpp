/*
 * Loads, opens and awaits dialogs, and keeps those on screen in one shared list, the newest last.
 * A dialog goes away by being destroyed, which turns its entry in the list empty; whoever waits
 * notices the same in their own reference. The entries are cleared out before the list is used.
 */
#include "Nimbrel/DialogView.h"

#include <algorithm>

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
    std::erase(s_open, nullptr);
    // Dialogs are told apart by their template, so a second one of the same kind is refused while
    // the first is open.
    const auto isSame = [&dialog](const Ref<DialogView>& open) { return open->m_template == dialog; };
    if (!dialog || std::ranges::any_of(s_open, isSame)) return nullptr;

    const Ref<DialogView> view = Engine::Instantiate(dialog)->GetComponent<DialogView>();
    view->m_template = dialog;
    if (view->m_outlivesScene) Engine::World::Current().KeepAcrossScenes(view->Owner());
    return s_open.emplace_back(view);
}

Ref<DialogView> DialogView::Current() {
    std::erase(s_open, nullptr);
    return s_open.empty() ? nullptr : s_open.back();
}

Task<std::string> DialogView::WaitForAnswer(Ref<DialogView> view, CancellationToken token) {
    // This runs however the wait ends. After a cancellation the dialog is still there and is
    // closed; after an answer it has gone already.
    const Engine::ScopeExit closeWhenCancelled([&view] {
        if (view) view->Close();
    });
    // The answer is taken hold of before the first wait, because the dialog is gone by the time it
    // is read.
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
    // The answer is written before the dialog goes, as its disappearance is what wakes the one who
    // waits.
    Close();
}

void DialogView::Close() {
    Engine::Destroy(&Owner());
}

void DialogView::Update() {
    // With several dialogs open, Escape is meant for the top one alone.
    if (Engine::Input::Current().WasPressed(Engine::Key::Escape) && Current().Get() == this) Close();
}

}  // namespace Nimbrel
