/*
 * Checks when the board vibrates, by sending its signals directly and reading back what the
 * headless platform played. The collapse and power-up signals each have to yield one preset or
 * custom vibration. A second test sends mute signals and compares the player's switch with the
 * enabled state, which also depends on what the device can do.
 */
#include "Engine/Platform/Headless/HeadlessPlatform.h"
#include "PuzzleCore/Grid/PowerUps/SquareGridPowerUpHandler.h"
#include "PuzzleCore/Grid/SquareGridHapticFeedback.h"
#include "PuzzleCore/Views/ViewsTest.h"

namespace Nalvo::PuzzleCore::Grid {
namespace {

using Engine::HapticPreset;
using Engine::Vibration;
using testing::ElementsAre;

class BoardHapticsTest : public ViewsTest {
protected:
    // Empties the record as it reads it, so a second expectation sees nothing of the first.
    std::vector<Vibration> TakeVibrations() { return std::exchange(m_platform->Haptics().Played(), {}); }
};

TEST_F(BoardHapticsTest, EachMatchAndPowerUpVibratesOnceOnEveryLevel) {
    // Loaded twice on purpose: a listener connected again with the second level would double the
    // vibrations below.
    Load("1 2");
    Load("1 2");
    const Vibration heavy = Vibration::Of(HapticPreset::HeavyImpact);

    for (const bool byPlayer : {true, false}) {
        m_board->Collapser()->OnTilesCollapsed()({{}, BlockType::BlockOne, 0, 0, byPlayer, true});
    }
    EXPECT_THAT(TakeVibrations(),
                ElementsAre(Vibration::Of(HapticPreset::MediumImpact), Vibration::Of(HapticPreset::LightImpact)));

    for (const BlockType type : {Blocks::ThreeRows, Blocks::ColumnCharge, Blocks::BigCross}) {
        m_board->PowerUpHandler()->OnPowerUpActivation()(type);
    }
    EXPECT_THAT(TakeVibrations(), ElementsAre(heavy, Vibration{0.25f, 0.0f, 1.0f}, heavy));
}

TEST_F(BoardHapticsTest, TheSwitchFollowsThePlayerOnADeviceThatIsGoodEnough) {
    Signals::Send(MuteSignal{MuteSignal::Music});
    EXPECT_TRUE(Haptics::IsHapticsEnabled());
    Signals::Send(MuteSignal{MuteSignal::Haptics});
    EXPECT_TRUE(SquareGridHapticFeedback::MuteHaptics());
    EXPECT_FALSE(Haptics::IsHapticsEnabled());

    // The other capabilities keep their defaults, so unmuting clears the player's switch and still
    // leaves haptics off.
    m_platform->Haptics().SetCapabilities({.IsSupported = true});
    Signals::Send(MuteSignal{MuteSignal::Haptics});
    EXPECT_FALSE(SquareGridHapticFeedback::MuteHaptics());
    EXPECT_FALSE(Haptics::IsHapticsEnabled());
}

}  // namespace
}  // namespace Nalvo::PuzzleCore::Grid
