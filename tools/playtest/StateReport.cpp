/*
 * Turns a session into the JSON answer to a command. ReportState first fills in every common key
 * with a default or a session-wide value, then lets ReportLevel and the mode's player write over
 * them when a level is loaded. ReportPreferences also supplies the lines of the session's trace.
 */
#include "playtest/StateReport.h"

#include <nlohmann/json.hpp>

#include "Engine/Core/Time.h"
#include "Engine/Platform/Preferences.h"
#include "PuzzleCore/Grid/Goals/SquareGridGoals.h"
#include "PuzzleCore/Grid/SquareGrid.h"
#include "playtest/Controls.h"

namespace Nalvo::Playtest {

namespace {

std::string_view NameOf(Screen screen) {
    if (screen == Screen::Loading) return "loading";
    return screen == Screen::Meta ? "meta" : "level";
}

Json RowsOf(const Grid::BlockGrid& grid) {
    Json rows = Json::array();
    // The row comes first: the cell at x 2, y 0 lands in rows[0][2]. Indexing past the end grows
    // the array and fills any gap with null.
    for (const auto [x, y] : grid.Cells()) rows[y][x] = Grid::ToNumber(grid(x, y).Type);
    return rows;
}

void ReportLevel(const Grid::SquareGrid& board, Json& state) {
    state["base"] = RowsOf(board.BaseGrid());
    state["overlay"] = RowsOf(board.OverlayGrid());
    state["moves"] = board.Goals()->MovesLeft();
    for (const auto& [type, label] : board.Goals().As<Grid::SquareGridGoals>()->GetGoals()) {
        // JSON keys are strings, so a type numbered 3 is stored under "3".
        state["goals"][std::to_string(Grid::ToNumber(type))] = board.Goals()->CountLeft(type);
    }
}

Json ReportEvents(const std::vector<Session::AnalyticsEvent>& events) {
    Json list = Json::array();
    for (const Session::AnalyticsEvent& event : events) {
        Json parameters = Json::object();
        for (const auto& [key, value] : event.EventParams) parameters[key] = value;
        list.push_back({{"name", event.EventName}, {"params", parameters}});
    }
    return list;
}

}  // namespace

Json ReportState(Session& session) {
    const Ref<Grid::SquareGrid>& board = session.Board();
    const auto popup = Controls::TopPopup();
    // Taking the events empties the session's list, so each event appears in one answer only.
    // Without a popup the value is null, and without a board the tick is NotLoaded.
    Json state = {
        {"screen", NameOf(session.CurrentScreen())},
        {"popup", popup.Instance ? Json(Engine::NameOf(popup.Type)) : Json()},
        {"tick", Engine::NameOf(board ? board->CurrentTickAction() : Grid::GameTickAction::NotLoaded)},
        {"frame", Time::FrameCount()},
        {"base", Json::array()},
        {"overlay", Json::array()},
        {"moves", 0},
        {"goals", Json::object()},
        {"hand", Json::array()},
        {"stacks", Json::array()},
        {"prefs", ReportPreferences(session.Platform().GetPreferences())},
        {"events", ReportEvents(session.TakeEvents())},
        {"errors", session.ErrorCount()},
        {"objects", Engine::World::Current().ObjectCount()},
    };
    if (board && board->HasLevel()) {
        ReportLevel(*board, state);
        // Comes after the common fields, so the player sees them filled in and may replace them.
        session.Player().Report(state);
    }
    return state;
}

Json ReportPreferences(const Engine::Preferences& preferences) {
    Json entries = Json::object();
    for (const auto& [key, value] : preferences.Entries()) {
        // Visiting the variant keeps each value's own JSON type, so a stored number does not turn
        // into a string.
        entries[key] = std::visit([](const auto& stored) { return Json(stored); }, value);
    }
    return entries;
}

}  // namespace Nalvo::Playtest
