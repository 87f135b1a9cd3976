#include "Puzzle/MockUtils/MockPlayer.h"
#include "Support/PlaytestTest.h"

namespace Nalvo::Testing {
namespace {

class UiBot : public PlaytestTest, public testing::WithParamInterface<std::string_view> {
protected:
    /// How many times the bot has tapped a button of that name, as far back as the log is kept.
    std::ptrdiff_t TapsOn(const std::string& name) const {
        return std::ranges::count_if(m_log.Messages(Engine::LogLevel::Information), [&](const std::string& message) {
            return message.find("Tapping " + name) != std::string::npos;
        });
    }
};

TEST_P(UiBot, PressesButtonsForTenMinutesWithoutLeavingTheGame) {
    Launch(GetParam(), {.StartsServices = true});
    const Json state = Play({"pref CurrentLevelIndex 6", "pref PlayerDataFlags 1", "start"});
    Puzzle::MockUtils::MockPlayer::Instance()->ToggleMocking(true);
    const Json later = Play({"wait 600"});

    EXPECT_GT(TapsOn(""), 500);
    EXPECT_THAT(later["events"].dump(), testing::HasSubstr("level_start"));
    EXPECT_FALSE(m_driver->GetSession().Platform().IsQuitRequested());
    EXPECT_THAT(m_driver->GetSession().Platform().OpenedUrls(), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Modes, UiBot, testing::ValuesIn(App::GameModes));

TEST_F(UiBot, RunsOnWhenItsSceneGoesInTheMiddleOfATap) {
    Launch("shape-hand");
    Play({"rule toggle UIBot 1", "pref CurrentLevelIndex 6", "start"});
    for (m_log.Clear(); TapsOn("") == 0;) Play({"wait 0.02"});

    Engine::World::Current().LoadScene("Main");
    m_log.Clear();
    Play({"wait 3.5"});

    EXPECT_EQ(TapsOn(""), 3 * Puzzle::MockUtils::MockPlayer::TapCount);
}

}  // namespace
}  // namespace Nalvo::Testing
