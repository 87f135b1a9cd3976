/*
 * Plays the tutorial levels of each game mode at four window sizes and fails where a prompt's
 * images or texts leave the safe area or cover what the player needs to see. The fixture gathers
 * the prompt's parts and the areas to keep clear as boxes in screen pixels, so the two lists can
 * be compared directly. The test launches the game for each level, then waits, checks and steps
 * until the tutorial ends, and last raises the prompts that belong to a moment of play. Board,
 * goals and tutorial handler are looked up in the running session, so a check makes sense only
 * after a launch and a start.
 */
#include <set>

#include "Engine/Platform/Platform.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Scene/RectTransform.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "PuzzleCore/Grid/BoardSignals.h"
#include "PuzzleCore/Grid/Goals/SquareGridGoals.h"
#include "PuzzleCore/Grid/Views/SortingLayers.h"
#include "PuzzleCore/Tutorials/SquareTileInputPassThrough.h"
#include "PuzzleCore/Tutorials/TutorialHandler.h"
#include "Support/EngineTest.h"
#include "Support/PlaytestTest.h"

namespace Nalvo::Testing {
namespace {

using Engine::Bounds;
using Engine::SceneObject;

struct Screen {
    // Only a view: the text must outlive the registered tests, as that of App::GameModes has to.
    std::string_view Mode;
    glm::ivec2 Size;
};

// GoogleTest finds this overload by the type of the parameter and uses it to name the screen in a
// failure, as in "merge at 360 x 640".
void PrintTo(const Screen& screen, std::ostream* stream) {
    *stream << screen.Mode << " at " << screen.Size.x << " x " << screen.Size.y;
}

/// A part of the screen, in pixels, with the words for it in a message.
struct Area {
    std::string Name;
    Bounds Pixels;
};

// The comparisons are strict, so boxes that only share an edge do not overlap: one that ends at x
// = 10 is clear of one that starts there.
bool Overlap(const Bounds& a, const Bounds& b) {
    return a.Min.x < b.Max.x && b.Min.x < a.Max.x && a.Min.y < b.Max.y && b.Min.y < a.Max.y;
}

// Takes two opposite corners to the screen and sorts them afterwards, because a mirrored scale or
// a flipped axis can swap which one is smaller. The object must have a rect.
Bounds PixelsOf(const SceneObject& object) {
    const Bounds local = object.Rect()->LocalBounds();
    const Engine::View view = Engine::Camera::ScreenView();
    const glm::vec2 a = view.WorldToScreen(object.WorldTransform().Apply({local.Min, 0.0f}));
    const glm::vec2 b = view.WorldToScreen(object.WorldTransform().Apply({local.Max, 0.0f}));
    return {glm::min(a, b), glm::max(a, b)};
}

bool IsLifted(const Engine::Sortable& part) {
    return part.GetSortingLayer().Name() == PuzzleCore::Grid::Views::SortingLayers::Lifted;
}

/// The levels of a mode that have tutorial steps, from the prompts' files, which are named by level and step.
std::set<int> TutorialLevels(std::string_view mode) {
    std::set<int> levels;
    for (const auto& file : std::filesystem::directory_iterator(ContentFolder() / "templates/tutorials" / mode)) {
        // stoi reads the leading digits and stops at the first other character, so a name that
        // begins "12-" gives 12, and the set merges the steps of a level. A name that does not
        // begin with a number throws.
        levels.insert(std::stoi(file.path().filename().string()));
    }
    return levels;
}

/// The buttons that a step without a gesture tells the player to press, by mode and level.
std::string_view AskedForButton(std::string_view mode, int level) {
    // An empty view means that no button is asked for, which KeptClear tests before it searches.
    if (mode == "merge" && level == 2) return "Deal";
    if (mode == "stacks" && level == 3) return "ChargerButton";
    return {};
}

class TutorialLayout : public PlaytestTest, public testing::WithParamInterface<Screen> {
protected:
    PuzzleCore::Grid::SquareGrid& Board() { return *m_driver->GetSession().Board(); }

    /// Checks the prompt on screen, if there is one, and says whether there was one.
    bool CheckPrompt(int level) {
        const auto tutorials = Engine::FindComponent<PuzzleCore::Tutorials::TutorialHandler>();
        const Ref<SceneObject> prompt = tutorials->CurrentPrompt();
        if (!prompt) return false;
        const Ref<SceneObject> bubble = prompt->Find("Bubble");
        if (!bubble) {
            ADD_FAILURE() << "level " << level << ": a prompt without a bubble";
            // There was a prompt, though a broken one, so the answer is still true; the caller's
            // count of prompts would otherwise add a second, misleading failure.
            return true;
        }
        const std::string step =
            Format("level {0}: \"{1}\"", level, bubble->Find("Message")->GetComponent<Engine::Text>()->GetText());

        std::vector<Area> words;
        // Hidden children are skipped, and of the rest only those that draw something count: a
        // plain container may reach over the board without covering it.
        bubble->ForEachObject(Engine::Inactive::Skip, [&words](SceneObject& part) {
            if (part.Rect() && (part.GetComponent<Engine::Image>() || part.GetComponent<Engine::Text>()))
                words.push_back({part.Name(), PixelsOf(part)});
        });
        const std::vector<Area> kept = KeptClear(*tutorials, *prompt, level);
        const Bounds screen = Engine::Platform::Current().Display().SafeArea();
        for (const Area& word : words) {
            // Two opposite corners are enough, since both boxes are aligned with the axes.
            EXPECT_TRUE(screen.Contains(word.Pixels.Min) && screen.Contains(word.Pixels.Max))
                << step << ": its " << word.Name << " leaves the screen";
            for (const Area& thing : kept) {
                EXPECT_FALSE(Overlap(word.Pixels, thing.Pixels))
                    << step << ": its " << word.Name << " covers " << thing.Name;
            }
        }
        return true;
    }

    /// What the prompt lifts above its shade or asks the player to touch, and every cell of the board, on which the
    /// blocks that the goals count stand.
    std::vector<Area> KeptClear(const PuzzleCore::Tutorials::TutorialHandler& tutorials, SceneObject& prompt,
                                int level) {
        std::vector<Area> kept;
        const auto& cells = Board().GetTileGrid();
        const float pitch = PuzzleCore::Tutorials::SquareTileInputPassThrough::CellPitch(cells);
        // Half a cell, turned from world units into pixels: a pitch of 2 units at 50 pixels a unit
        // gives 50, so each cell becomes a square of 100 pixels around its middle.
        const float half = 0.5f * pitch * Engine::Camera::ScreenView().PixelsPerUnit();
        for (const Ref<PuzzleCore::Grid::ITile>& tile : cells) {
            if (!tile || tile->GetBlockType() == PuzzleCore::Grid::BlockType::HideTile) continue;
            const glm::vec2 middle = Engine::Camera::ScreenView().WorldToScreen(tile->Self()->Position());
            kept.push_back({Format("cell ({0}, {1})", tile->X(), tile->Y()), {middle - half, middle + half}});
        }

        const auto& goals = *Board().Goals().As<PuzzleCore::Grid::SquareGridGoals>();
        // The first pair names its type, and the braces after it take theirs from that.
        for (const auto& [panel, name] : {std::pair{goals.GoalsCanvas(), "the goals"},
                                          {goals.MovesCanvas(), "the moves"},
                                          {tutorials.PlayerHandSlotsCanvas(), "the hand"}}) {
            // A panel has to stay clear only while it is lifted by a sorting of its own; one left
            // in its usual layer may be covered.
            if (panel && panel->IsRunning() && panel->HasOwnSorting() && IsLifted(*panel))
                kept.push_back({name, PixelsOf(panel->Owner())});
        }

        for (const auto& area : prompt.GetComponentsInChildren<PuzzleCore::Tutorials::SquareTileInputPassThrough>()) {
            // An area without a target has no end to its gesture, and neither of its places is
            // kept clear.
            if (!area->Target()) continue;
            kept.push_back({"where its gesture starts", PixelsOf(area->Owner())});
            kept.push_back({"where its gesture ends", PixelsOf(*area->Target())});
        }
        // The button matters only on a step without a gesture. Other steps of the same level may
        // have one, and then the gesture's two ends are kept clear instead.
        const std::string_view button = AskedForButton(GetParam().Mode, level);
        if (!button.empty() &&
            prompt.GetComponentsInChildren<PuzzleCore::Tutorials::SquareTileInputPassThrough>().empty()) {
            const auto rects = Engine::FindComponents<Engine::RectTransform>();
            const auto found = std::ranges::find(rects, button, [](const auto& each) { return each->Owner().Name(); });
            EXPECT_NE(found, rects.end()) << button;
            // EXPECT_NE reports a missing button but does not stop the function, so the end of the
            // range must be ruled out again before it is dereferenced.
            if (found != rects.end()) kept.push_back({std::string(button), PixelsOf((*found)->Owner())});
        }
        return kept;
    }
};

TEST_P(TutorialLayout, NoPromptCoversWhatItsStepLiftsOrAsksFor) {
    // Bounds the loop below, so that a tutorial that never ends fails the test instead of hanging
    // it.
    constexpr int MostMoves = 20;
    const auto [mode, size] = GetParam();
    for (const int level : TutorialLevels(mode)) {
        Launch(mode, {.Size = size});
        // Levels are named from 1 and the preference counts from 0: level 3 is started with index
        // 2.
        Play({Format("pref CurrentLevelIndex {0}", level - 1), "rule int UnlockMetaAfterLevel 9999", "start"});
        int prompts = 0;
        for (int move = 0; move < MostMoves && Board().IsTutorialActive(); ++move) {
            Play({"wait 0.5"});
            prompts += CheckPrompt(level) ? 1 : 0;
            Play({"step"});
        }
        EXPECT_FALSE(Board().IsTutorialActive()) << "level " << level;
        // Without this, a level whose prompts never appeared would pass, as CheckPrompt finds
        // nothing to object to.
        EXPECT_GT(prompts, 0) << "level " << level;
    }

    // The prompts for a moment of play, which any level may bring, unless the tutorials above brought them already.
    using enum PuzzleCore::Grid::TutorialType;
    for (const auto moment : mode == "shape-hand" ? std::vector{LowMovesAmount, Vangle} : std::vector{LowMovesAmount}) {
        Launch(mode, {.Size = size});
        // Index 5 is level 6, the number that CheckPrompt is given below for its messages.
        const Json state = Play({"pref CurrentLevelIndex 5", "rule int UnlockMetaAfterLevel 9999", "start"});
        if (state["prefs"].contains(Format("DynamicTutorial_{0}", moment))) continue;
        Signals::Send(PuzzleCore::Grid::DynamicTutorialSignal{moment});
        Play({"wait 0.6"});
        EXPECT_TRUE(CheckPrompt(6)) << Format("{0}", moment);
    }
}

// The lambda runs when the tests are registered and pairs every mode with two upright screens of
// 9:16 and two wide ones of 16:9.
INSTANTIATE_TEST_SUITE_P(Screens, TutorialLayout, testing::ValuesIn([] {
                             std::vector<Screen> screens;
                             for (const std::string_view mode : App::GameModes) {
                                 for (const glm::ivec2 size : {glm::ivec2{360, 640}, glm::ivec2{540, 960},
                                                               glm::ivec2{1280, 720}, glm::ivec2{1920, 1080}}) {
                                     screens.push_back({mode, size});
                                 }
                             }
                             return screens;
                         }()));

}  // namespace
}  // namespace Nalvo::Testing
