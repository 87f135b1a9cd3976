/*
 * Plays the game through a finger, one move at a time, and judges how a level ended. A level's
 * loop looks for a result among the new analytics events, notes what the goals still ask, makes
 * one move and lets the game settle before it looks again. A move closes what covers the board
 * first, then obeys a tutorial, and only then asks the session's player. The random gestures share
 * the finger but none of this order, and draw all their choices from the generator that the caller
 * passes in.
 */
#include "playtest/AutoPlay.h"

#include <functional>
#include <numeric>

#include "Engine/Core/Time.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Scene/World.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Nimbrel/DialogView.h"
#include "Puzzle/Utils/AnimateTransform.h"
#include "Puzzle/Utils/UI/UIBackground.h"
#include "PuzzleCore/Grid/Goals/SquareGridGoals.h"
#include "PuzzleCore/Grid/SquareGrid.h"
#include "PuzzleCore/Tutorials/SquareTileInputPassThrough.h"
#include "PuzzleCore/Tutorials/TutorialBubble.h"
#include "PuzzleCore/Tutorials/TutorialHandler.h"
#include "playtest/Controls.h"

namespace Nalvo::Playtest {

namespace {

/// The result that the level's summary gives, once one is among the events from `firstEvent` on.
std::optional<std::string_view> FindResult(const Session& session, std::size_t firstEvent) {
    // Events before `firstEvent` belong to earlier levels, and their summaries must not count for
    // this one.
    for (const Session::AnalyticsEvent& event : std::span(session.Events()).subspan(firstEvent)) {
        if (event.EventName == "level_summary")
            return *event.EventParams.Find("exit_screen") == "completed" ? "won" : "lost";
    }
    return std::nullopt;
}

/// The button that the prompt on screen points at with a mark that stands still, such as Deal.
Ref<Engine::Button> PointedAtButton() {
    // Gives null when no prompt is up or no mark lies over a reachable button. Bubbles,
    // backgrounds and animated marks are passed over, as they do not point at a button by standing
    // on it.
    const auto tutorials = Engine::FindComponent<PuzzleCore::Tutorials::TutorialHandler>();
    if (!tutorials || !tutorials->CurrentPrompt()) return nullptr;
    for (const auto& mark : tutorials->CurrentPrompt()->ChildList()) {
        if (!mark->IsActive() || !mark->Rect() || !mark->GetComponent<Engine::Image>() ||
            mark->GetComponent<PuzzleCore::Tutorials::TutorialBubble>() ||
            mark->GetComponent<Puzzle::Utils::UI::UIBackground>() ||
            mark->GetComponent<Puzzle::Utils::AnimateTransform>())
            continue;
        const Engine::Bounds pointer = PuzzleCore::Tutorials::WorldBoundsOf(*mark);
        for (const Ref<Engine::Button>& button : Engine::FindComponents<Engine::Button>()) {
            // The mark has to cover the button's middle, not merely touch its edge, because the
            // middle is where the tap will land.
            if (Controls::IsReachable(button) && pointer.Contains(Controls::CenterOf(*button))) return button;
        }
    }
    return nullptr;
}

// Makes the gesture that the tutorial teaches, if it teaches one. A button that is pointed at
// comes before the areas on the board. False can also mean that a tutorial runs but shows no
// gesture, and then the caller picks a move itself.
bool TryFollowTutorial(const Session& session, Finger& finger) {
    if (!session.Board()->IsTutorialActive()) return false;
    if (const Ref<Engine::Button> button = PointedAtButton()) {
        finger.Tap(Controls::CenterOf(*button));
        return true;
    }
    for (const auto& area : Engine::FindComponents<PuzzleCore::Tutorials::SquareTileInputPassThrough>()) {
        if (area->Target()) {
            // An area with a target teaches a drag: the finger presses on the area, goes to the
            // target and lets go there.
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

/// What each of the level's goals still asks for.
std::vector<int> GoalsLeft(const Session& session) {
    // The order is that of GetGoals, and `LeastUndone` relies on it when it pairs two such lists
    // by index.
    const auto& goals = *session.Board()->Goals().As<Grid::SquareGridGoals>();
    std::vector<int> left;
    for (const auto& [type, label] : goals.GetGoals()) left.push_back(goals.CountLeft(type));
    return left;
}

/// Of the goal that got furthest, the share of what it asked that was still left, in percent.
int LeastUndone(const std::vector<int>& asked, const std::vector<int>& left) {
    int least = 100;
    for (std::size_t goal = 0; goal < asked.size() && goal < left.size(); ++goal) {
        // Adding half of the divisor rounds to the nearest percent: with 2 left of 3, (200 + 1) /
        // 3 gives 67 where plain division gives 66. Goals that asked for nothing are skipped,
        // which also avoids a division by zero, and without any other goal the answer stays 100.
        if (asked[goal] > 0) least = std::min(least, (100 * left[goal] + asked[goal] / 2) / asked[goal]);
    }
    return least;
}

// Makes one move, whatever is most urgent, and does not settle. False means that the player found
// nothing to do.
bool TryMakeMove(Session& session, Finger& finger, bool dealOnly) {
    if (Nimbrel::DialogView::Current() || Controls::TopPopup().Instance) {
        // The two kinds of window name their button differently, "Close" on a dialog and "close"
        // on a popup. The dialog is dealt with first when both are open.
        finger.PressButton(Nimbrel::DialogView::Current() ? "Close" : "close");
        return true;
    }
    if (TryFollowTutorial(session, finger)) return true;

    // With `dealOnly` there is always a move, so such a level never ends for want of one. A Deal
    // button that is not visible makes the finger throw instead.
    const std::optional<Move> move =
        dealOnly ? std::optional<Move>(Press{"Deal"}) : session.Player().ChooseMove(*session.Board());
    if (move) finger.Make(*move);
    return move.has_value();
}

}  // namespace

LevelEnd PlayLevel(Session& session, Finger& finger, bool dealOnly) {
    // Some modes let a player move for ever without getting anywhere.
    constexpr int MostMoves = 600;

    // Taken before settling, so that a summary logged while the game settles still counts.
    const std::size_t firstEvent = session.Events().size();
    session.Settle();
    std::vector<int> asked;
    std::vector<int> left;
    // Captures by reference, so each call works with the counts of the latest turn.
    const auto ending = [&](std::string_view result) {
        return LevelEnd{result, result == "won" ? 0 : LeastUndone(asked, left)};
    };
    for (int moves = 0; moves < MostMoves; ++moves) {
        // The result is looked for before the screen is checked, because a finished level may
        // already have left the board, and that would otherwise raise the error below.
        if (const auto result = FindResult(session, firstEvent)) return ending(*result);
        if (session.CurrentScreen() != Screen::Level || !session.Board()->HasLevel()) {
            throw std::logic_error("no level is being played");
        }
        left = GoalsLeft(session);
        // The first count stands for what the level asked, and later turns are measured against
        // it.
        if (moves == 0) asked = left;
        // Taken before the move, so that it is the token of the attempt in which the move is made
        // and not of one that the move brings about.
        const CancellationToken attempt = session.Board()->LevelToken();
        // Having no move ends in "stuck", just as running out of the allowed moves does.
        if (!TryMakeMove(session, finger, dealOnly)) break;
        session.Settle();
        // Giving up leaves the level without a summary.
        if (attempt.IsCancelled()) return ending(FindResult(session, firstEvent).value_or("lost"));
    }
    return ending("stuck");
}

// Unlike a turn of `PlayLevel`, this closes no dialog or popup first, and it leaves settling to
// the caller.
bool FollowTutorialStep(Session& session, Finger& finger) {
    if (!session.Board()->IsTutorialActive()) return false;
    if (TryFollowTutorial(session, finger)) return true;
    const std::optional<Move> move = session.Player().ChooseMove(*session.Board());
    if (move) finger.Make(*move);
    return move.has_value();
}

// Every choice is drawn from `chance`, so adding, dropping or reordering a draw changes all that
// follows for the same seed.
void MonkeyAround(Session& session, Finger& finger, Engine::RandomGenerator& chance) {
    constexpr int LongestTrace = 5;
    constexpr float LongestPauseSeconds = 0.3f;
    constexpr float LongestAbsenceSeconds = 5.0f;
    constexpr int LongestSleepSeconds = 3600;
    constexpr float BelowDebugStrip = 0.98f;
    constexpr glm::ivec2 SmallestScreen{240, 240};
    constexpr glm::ivec2 LargestScreen{1600, 1600};
    constexpr float WidestInset = 0.1f;

    const glm::vec2 size = session.Platform().Display().Size();
    const auto anyPixel = [&] {
        // Random touches stay out of the last two percent of the height: on a screen 1000 pixels
        // high, y stays below 980.
        return glm::vec2{chance.Range(0.0f, size.x), chance.Range(0.0f, size.y * BelowDebugStrip)};
    };
    const auto touch = [&] {
        // Half of the touches on the meta screen go to Play, so that the monkey spends its time in levels too.
        if (session.CurrentScreen() == Screen::Meta && chance.Range(0, 2) == 0) {
            const Ref<Engine::Button> play = Controls::FindButton("Play");
            if (Controls::IsReachable(play)) return finger.Tap(Controls::CenterOf(*play));
        }
        const bool isTap = chance.Range(0, 2) == 0;
        // A trace of one pixel is a tap; a drag gets two to five. The upper end of a whole-number
        // range is left out, hence the + 1.
        std::vector<glm::vec2> pixels(isTap ? 1 : chance.Range(2, LongestTrace + 1));
        std::ranges::generate(pixels, anyPixel);
        // Half of the touches in a level begin on a cell, so that the monkey makes moves and not only leaves.
        if (session.CurrentScreen() == Screen::Level && chance.Range(0, 2) == 0) {
            const std::vector<Ref<PuzzleCore::Grid::ITile>> cells = Controls::Cells();
            if (!cells.empty()) {
                const auto& cell = cells[chance.Range(0, static_cast<int>(cells.size()))];
                // Only the start moves onto the cell. A tap thus hits the cell, while a drag goes
                // on from it to random places.
                pixels.front() = Engine::Camera::ScreenView().WorldToScreen(cell->Self()->Position());
            }
        }
        finger.Trace(pixels);
    };
    const auto resize = [&] {
        const glm::ivec2 screen{chance.Range(SmallestScreen.x, LargestScreen.x + 1),
                                chance.Range(SmallestScreen.y, LargestScreen.y + 1)};
        // Now and then a notch or a rounded corner keeps some of the screen from the controls.
        const glm::vec2 inset =
            chance.Range(0, 2) == 0 ? glm::vec2(screen) * chance.Range(0.0f, WidestInset) : glm::vec2(0.0f);
        // The inset is taken off at both ends. With a share of 0.1, a screen of 1000 by 800 keeps
        // the area from (100, 80) to (900, 720).
        session.Platform().Resize(screen, Engine::Bounds{inset, glm::vec2(screen) - inset});
        session.RunFrame();
    };
    const auto leaveAndComeBack = [&] {
        session.Platform().QueueEvent(Engine::PauseChanged{true});
        session.RunSeconds(chance.Range(0.0f, LongestAbsenceSeconds));
        // The wall clock jumps between the pause and the return, so that the game meets the lost
        // time when it comes back.
        session.Platform().MoveWallClock(chance.Range(0, LongestSleepSeconds));
        session.Platform().QueueEvent(Engine::PauseChanged{false});
        session.RunFrame();
    };

    // The weights are how often each comes, out of their sum.
    const std::pair<int, std::function<void()>> acts[] = {
        {97, touch},
        {1, [&] { finger.PressKey(Engine::Key::Escape); }},
        {1, [&] { finger.PressKey(Engine::Key::R); }},
        {1, resize},
        {1, leaveAndComeBack},
    };
    // The roll falls from 0 to one less than the sum of the weights, and the loop takes off
    // weights until it drops below zero. Of the sum of 101, a roll of 98 leaves 1 after the touch,
    // 0 after Escape and -1 after R, so R is pressed.
    int roll = chance.Range(0, std::accumulate(std::begin(acts), std::end(acts), 0,
                                               [](int sum, const auto& act) { return sum + act.first; }));
    for (const auto& [weight, act] : acts) {
        roll -= weight;
        if (roll < 0) {
            act();
            break;
        }
    }
    session.RunSeconds(chance.Range(0.0f, LongestPauseSeconds));
}

// The screen and the level are checked first, so a board without a level never counts as busy.
bool IsInMidCascade(const Session& session) {
    const Ref<Grid::SquareGrid>& board = session.Board();
    return session.CurrentScreen() == Screen::Level && board->HasLevel() && !board->IsAtRest();
}

}  // namespace Nalvo::Playtest
