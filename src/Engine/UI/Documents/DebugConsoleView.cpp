/*
 * Fills a document from the debug console: Show() makes a button for each offered action, and
 * Update() rebuilds the log's labels on each frame while the document is showing. Start() ties the
 * close button to Hide() and leaves the view hidden.
 */
#include "Engine/UI/Documents/DebugConsoleView.h"

#include <ranges>

#include "Engine/Scene/Fields.h"
#include "Engine/UI/Documents/DebugConsole.h"
#include "Engine/UI/Documents/UIControls.h"
#include "Engine/UI/Documents/UIDocument.h"

namespace Nalvo::Engine {

namespace {

Color ColorOf(LogLevel level) {
    if (level == LogLevel::Information) return Colors::White;
    // Levels other than information and warning all get the red.
    return level == LogLevel::Warning ? Color{1.0f, 0.71f, 0.18f} : Color{1.0f, 0.36f, 0.45f};
}

}  // namespace

void DebugConsoleView::Describe(Fields& fields) {
    fields.Required("uiDocument", m_uiDocument);
}

void DebugConsoleView::Show() {
    UIElement& options = m_uiDocument->Root().Get("Options");
    // The actions are asked for anew each time, and the buttons of an earlier Show() would
    // otherwise stay beside the new ones.
    options.Clear();
    for (const std::unique_ptr<IOptionsContainer>& container : DebugConsole::Current().OptionsContainers()) {
        for (const auto& [name, run] : container->Actions()) {
            UIButton& button = options.Add<UIButton>(name);
            button.Style = {.WidthPercent = 49.0f, .Height = 80.0f};
            button.SetText(name);
            button.OnClick += run;
        }
    }
    m_uiDocument->Root().SetVisible(true);
}

void DebugConsoleView::Hide() {
    m_uiDocument->Root().SetVisible(false);
}

void DebugConsoleView::Start() {
    m_uiDocument->Root().Get<UIButton>("CloseButton").OnClick += {this, &DebugConsoleView::Hide};
    Hide();
}

void DebugConsoleView::Update() {
    if (!m_uiDocument->IsShowing()) return;
    UIElement& log = m_uiDocument->Root().Get("Log");
    log.Clear();

    // This is a copy of the entries, so moving the messages out below leaves the recorder's log
    // whole.
    std::deque<LogRecorder::Entry> entries = DebugConsole::Current().RecentLog().Entries();
    for (LogRecorder::Entry& entry : entries | std::views::reverse) {
        UILabel& label = log.Add<UILabel>();
        label.SetText(std::move(entry.Message));
        label.SetColor(ColorOf(entry.Level));
    }
}

}  // namespace Nalvo::Engine
