#include "playtest/AutoPlay.h"

#include "Engine/Core/Time.h"
#include "Engine/Scene/World.h"
#include "Nimbrel/DialogView.h"
#include "PuzzleCore/Grid/SquareGrid.h"
#include "PuzzleCore/Tutorials/SquareTileInputPassThrough.h"
#include "playtest/Controls.h"

namespace Nalvo::Playtest {

namespace {

/// The result that the level's summary gives, once one is among the events from `firstEvent` on.
std::optional<std::string_view> FindResult(const Session& session, std::size_t firstEvent) {
    for (const Session::AnalyticsEvent& event : std::span(session.Events()).subspan(firstEvent)) {
        if (event.EventName == "level_summary")
            return *event.EventParams.Find("exit_screen") == "completed" ? "won" : "lost";
    }
    return std::nullopt;
}

bool TryFollowTutorial(const Session& session, Finger& finger) {
    if (!session.Board()->IsTutorialActive()) return false;
    for (const auto& area : Engine::FindComponents<PuzzleCore::Tutorials::SquareTileInputPassThrough>()) {
        if (area->Target()) {
            finger.Hold(area->Owner().Position(), area->Target()->Position());
            finger.Release();
            return true;
        }
        if (area->TapToContinue()) {
            finger.Tap(area->Owner().Position());
            return true;
        }
    }
    return false;
}

bool TryMakeMove(Session& session, Finger& finger) {
    if (Nimbrel::DialogView::Current() || Controls::TopPopup().Instance) {
        finger.PressButton(Nimbrel::DialogView::Current() ? "Close" : "close");
        return true;
    }
    if (TryFollowTutorial(session, finger)) return true;

    const std::optional<Move> move = session.Player().ChooseMove(*session.Board());
    if (move) finger.Make(*move);
    return move.has_value();
}

}  // namespace

std::string_view PlayLevel(Session& session, Finger& finger) {
    // Some modes let a player move for ever without getting anywhere.
    constexpr int MostMoves = 600;

    const std::size_t firstEvent = session.Events().size();
    session.Settle();
    for (int moves = 0; moves < MostMoves; ++moves) {
        if (const auto result = FindResult(session, firstEvent)) return *result;
        if (session.CurrentScreen() != Screen::Level || !session.Board()->HasLevel()) {
            throw std::logic_error("no level is being played");
        }
        const CancellationToken attempt = session.Board()->LevelToken();
        if (!TryMakeMove(session, finger)) break;
        session.Settle();
        // Giving up leaves the level without a summary.
        if (attempt.IsCancelled()) return FindResult(session, firstEvent).value_or("lost");
    }
    return "stuck";
}

void PlayLikeAMonkey(Session& session, Finger& finger, Engine::RandomGenerator& chance, double seconds) {
    constexpr int BackKeyOdds = 40;
    constexpr int LongestTrace = 5;
    constexpr float LongestPauseSeconds = 0.3f;
    constexpr float BelowDebugStrip = 0.98f;

    const auto anyPixel = [&] {
        const glm::vec2 size = session.Platform().Display().Size();
        return glm::vec2{chance.Range(0.0f, size.x), chance.Range(0.0f, size.y * BelowDebugStrip)};
    };
    for (const double end = Time::RealNow() + seconds; Time::RealNow() < end;) {
        if (chance.Range(0, BackKeyOdds) == 0) {
            finger.PressBackKey();
        } else {
            const bool isTap = chance.Range(0, 2) == 0;
            std::vector<glm::vec2> pixels(isTap ? 1 : chance.Range(2, LongestTrace + 1));
            std::ranges::generate(pixels, anyPixel);
            finger.Trace(pixels);
        }
        session.RunSeconds(chance.Range(0.0f, LongestPauseSeconds));
    }
}

}  // namespace Nalvo::Playtest
