/*
 * Walks the power-ups found in the enum and checks that each has a reach, a sound, haptics, a
 * view, a creation rule and a combination, or is listed as exempt. Most of these are observed by
 * setting the power-up off on a small board or by asking the tables directly. Creation is checked
 * last by drawing many times from loosened rules. The findings are gathered in a map first and
 * compared with the exemptions afterwards.
 */
#include <map>
#include <set>

#include "Engine/Platform/Headless/HeadlessPlatform.h"
#include "Puzzle/Utils/Audio/AudioSignals.h"
#include "PuzzleCore/Grid/Model/PowerUpReach.h"
#include "PuzzleCore/Grid/Model/SquareGridBlockChecks.h"
#include "PuzzleCore/Grid/PowerUps/SquareGridPowerUpHandler.h"
#include "PuzzleCore/Grid/Tables/SquareGridSettings.h"
#include "PuzzleCore/Views/ViewsTest.h"

namespace Nalvo::PuzzleCore::Grid {
namespace {

using namespace Blocks;

/// The places that a power-up needs besides its number, which nothing but this test asks for: a missed one leaves the
/// new power-up silent, still or unmade, and no build says so.
enum class Place { Reach, Sound, Haptics, View, Creation, Combination };

std::string_view NameOf(Place place) {
    // Indexed by the enum's value, so the names must stay in the order of Place.
    constexpr std::string_view Names[] = {"a reach", "a sound",         "haptics",
                                          "a view",  "a creation rule", "a place in the combination tables"};
    return Names[static_cast<int>(place)];
}

/// Where the game gives a power-up none of something on purpose. Every other power-up must have each place.
struct Exemption {
    BlockType Type;
    Place What;
    // For the reader of the table: the test neither prints nor compares it.
    const char* Why;
};

// The table binds both ways: a power-up that gains a place it is exempt from fails the test until
// its row is removed.
constexpr Exemption Exemptions[] = {
    {ColorBomb, Place::Reach, "it reaches a colour, not a place"},
    {RowCharge, Place::Sound, "a line charge is heard only where the rules make it a bomb"},
    {ColumnCharge, Place::Sound, "a line charge is heard only where the rules make it a bomb"},
    {RowCharge, Place::Haptics, "the launcher's charges go off without a knock"},
    {ColumnCharge, Place::Haptics, "the launcher's charges go off without a knock"},
    {SquareCharge, Place::Haptics, "the launcher's charges go off without a knock"},
    {BigCross, Place::Creation, "two power-ups combine into it"},
    {BigBomb, Place::Creation, "two power-ups combine into it"},
    {ThreeRows, Place::Creation, "two power-ups combine into it"},
    {ThreeColumns, Place::Creation, "two power-ups combine into it"},
    {RowCharge, Place::Creation, "the launcher makes it"},
    {ColumnCharge, Place::Creation, "the launcher makes it"},
    {SquareCharge, Place::Creation, "the launcher makes it"},
    {RowCharge, Place::Combination, "the launcher's charges combine with nothing"},
    {ColumnCharge, Place::Combination, "the launcher's charges combine with nothing"},
    {SquareCharge, Place::Combination, "the launcher's charges combine with nothing"},
};

bool IsExempt(BlockType type, Place place) {
    return std::ranges::any_of(Exemptions, [&](const Exemption& e) { return e.Type == type && e.What == place; });
}

/// Every member of `BlockType` that is named or counted as a power-up, so that a new one is walked too.
std::vector<BlockType> AllPowerUps() {
    std::vector<BlockType> powerUps;
    const Engine::EnumNames& names = NamesOf(BlockType{});
    for (std::string_view list = names.List(); !list.empty();) {
        // Without a further comma find gives npos, which min turns into the length, so the last
        // name is taken whole. For "A, B" the turns yield "A" and then " B", whose space is
        // stripped below.
        const std::size_t comma = std::min(list.find(','), list.size());
        std::string_view name = list.substr(0, comma);
        // Drops the comma too, but no more than is left, since removing more than the view holds
        // is undefined.
        list.remove_prefix(std::min(comma + 1, list.size()));
        while (name.starts_with(' ')) name.remove_prefix(1);
        const BlockType type = ToBlockType(*names.NumberOf(name));
        // Either sign is enough, so a member that has the name but is not yet known to IsPowerUp,
        // or the reverse, is still tested.
        if (name.starts_with("PowerUp") || SquareGridBlockChecks::IsPowerUp(type)) powerUps.push_back(type);
    }
    return powerUps;
}

class PowerUpPlaces : public ViewsTest {
protected:
    PowerUpPlaces() {
        // Connected after the base has opened the scene, so sounds from the opening are not noted.
        Signals::Connect<AudioSignal>(
            {&m_player, [this](const auto& signal) { m_sounds.push_back(signal.AudioClipEvent); }});
    }

    /// Sets the power-up off alone in the middle of an empty board, and notes what is heard and felt.
    void SetOff(BlockType type) {
        Load(Format(". . . / . {0} . / . . .", ToNumber(type)));
        // Loading may be heard or felt too, so both records are emptied between the load and the
        // activation.
        m_sounds.clear();
        m_platform->Haptics().Played().clear();
        m_board->PowerUpHandler()->AddPowerUpToQueue(m_board->GetSquareBlock(1, 1, true), BlockType::Empty, true);
        m_board->RequestCollapse();
        RunUntilAtRest();
    }

    /// The types that groups leave, with every creation rule left at 0 so that each ties with the others.
    std::set<BlockType> CreatedTypes() {
        // Walks a copy of the rules, because PutIntRule changes the container they come from.
        for (const auto& rule : std::vector(m_rules->IntRules())) {
            if (rule.GetName().starts_with("PowerUpCreate")) m_rules->PutIntRule(rule.GetName(), 0);
        }
        // The scene's rules ask for 99 blocks. With the minimum at 1, the count of 1 passed below
        // is enough.
        m_rules->PutIntRule(Rules::RuleNames::CollapseBlockMinAmount, 1);
        std::set<BlockType> created;
        // The choice among tied rules varies from draw to draw, so many draws are made to bring up
        // each type at least once.
        for (int draw = 0; draw < 1000; ++draw) {
            created.insert(m_board->PowerUpHandler()->GetPowerUpTypeFromCollapsedBlockCount(1));
        }
        return created;
    }

    // A power-up counts as combining if it takes part in a pair that yields something, or if it is
    // what a pair yields. Both orders of a pair are tried, so the tables need not be symmetric.
    static bool HasACombination(BlockType type, const std::vector<BlockType>& powerUps) {
        const auto combined = [](BlockType first, BlockType second) {
            return SquareGridPowerUpHandler::TryCombinePowerUps(first, second).second;
        };
        for (const BlockType first : powerUps) {
            for (const BlockType second : powerUps) {
                const bool takesPart = first == type || second == type;
                if ((takesPart && combined(first, second) != BlockType::Empty) || combined(first, second) == type) {
                    return true;
                }
            }
        }
        return false;
    }

    std::vector<AudioClipEvent> m_sounds;
};

TEST_F(PowerUpPlaces, EachPowerUpHasEveryPlaceOrSaysWhyNot) {
    const std::vector<BlockType> powerUps = AllPowerUps();
    // Guards the walk itself: if the list of names were read wrongly and came out short, the loops
    // below would pass without testing much.
    ASSERT_GE(powerUps.size(), 12u);
    const PowerUpReach::Shaping shaping{.BombRadius = 1, .BigBombRadius = 1, .BigCrossExtension = 1};
    std::map<BlockType, std::vector<std::pair<Place, bool>>> found;
    for (const BlockType type : powerUps) {
        SetOff(type);
        // Sounds and haptics must be read before the next turn, as SetOff clears both.
        found[type] = {
            {Place::Reach, !PowerUpReach::Of(type, {2, 2}, shaping).empty()},
            {Place::Sound, !m_sounds.empty()},
            {Place::Haptics, !m_platform->Haptics().Played().empty()},
            {Place::View, m_board->GetSquareGridSettings()->GetPowerUpParameters().GetTemplate(type) != nullptr},
            {Place::Combination, HasACombination(type, powerUps)},
        };
    }
    // Last, since it leaves every group making a power-up.
    const std::set<BlockType> created = CreatedTypes();

    for (const BlockType type : powerUps) {
        found[type].emplace_back(Place::Creation, created.contains(type));
        for (const auto& [place, isThere] : found[type]) {
            if (IsExempt(type, place)) {
                EXPECT_FALSE(isThere) << Engine::NameOf(type) << " has " << NameOf(place) << " after all";
            } else {
                EXPECT_TRUE(isThere) << Engine::NameOf(type) << " (" << ToNumber(type) << ") lacks " << NameOf(place);
            }
        }
    }
    // An error logged along the way fails the test even if each place was found.
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());
}

}  // namespace
}  // namespace Nalvo::PuzzleCore::Grid
