/*
 * Checks small helpers by their visible effects: frame times reported through a signal, the log
 * entry of a failed task that nobody awaits, the spread of shuffled strings, and the moves a state
 * machine accepts. The first three run in the engine fixture, which supplies frames and the log,
 * while the state machine needs no engine.
 */
#include <map>

#include "Puzzle/Utils/AppSignals.h"
#include "Puzzle/Utils/FSM/FSM.h"
#include "Puzzle/Utils/ListExtensions.h"
#include "Puzzle/Utils/TaskExceptionObserver.h"
#include "Support/EngineTest.h"

namespace Nalvo::Puzzle::Utils {
namespace {

using Helpers = Testing::EngineTest;

TEST_F(Helpers, TheMeterAveragesTenFramesAndRemembersTheSlowestOfTwoHundred) {
    FPSSignal reading(0, 0);
    Signals::Connect<FPSSignal>({this, [&reading](const FPSSignal& signal) { reading = signal; }});
    Spawn(R"({"components": {"FPSCounter": {}}})");

    // One frame of half a second, just before the ring wraps.
    RunFrames(995);
    // The 29 skipped frames and the one that RunFrames then waits for make a single frame of 30/60
    // = 0.5 seconds. The average over ten frames is therefore 10 / 0.65, about 15.4.
    for (int skipped = 0; skipped < 29; ++skipped) m_platform->WaitForNextFrame({});
    RunFrames(10);
    EXPECT_NEAR(reading.AverageFps, 10 / (0.5f + 9 / 60.0f), 0.01f);

    // The slow frame is now the oldest of 200 and still counts as the highest; one more frame
    // pushes it out.
    RunFrames(190);
    EXPECT_NEAR(reading.AverageFps, 60.0f, 0.01f);
    EXPECT_FLOAT_EQ(reading.HighestFrameTime, 0.5f);
    RunFrames();
    EXPECT_FLOAT_EQ(reading.HighestFrameTime, 1 / 60.0f);
}

Task<> FailNextFrame() {
    co_await NextFrame();
    throw std::runtime_error("out of tea");
}

TEST_F(Helpers, TheErrorOfAForgottenTaskIsLoggedOnce) {
    TaskExceptionObserver::SpinMeUp();
    FailNextFrame().Forget();
    RunFrames();
    EXPECT_THAT(TakeErrors(), testing::ElementsAre("Caught UnobservedTaskException, see the exception below\n"
                                                   "std::runtime_error: out of tea"));
}

TEST_F(Helpers, AShuffleIsFairAndLeavesTheGlobalGeneratorAlone) {
    const Random::State before = Random::GetState();
    std::map<std::string, int> orders;
    for (int round = 0; round < 6000; ++round) {
        std::string letters = "abc";
        ListExtensions::Shuffle(letters);
        ++orders[letters];
    }

    EXPECT_EQ(orders.size(), 6u);
    // 6000 rounds over six orders give 1000 each on average, with a standard deviation of about
    // 29.
    for (const auto& [order, count] : orders) EXPECT_NEAR(count, 1000, 100) << order;
    EXPECT_TRUE(Random::GetState() == before);
}

TEST(StateMachine, OnlyTheCurrentStatesSuccessorsCanBeEntered) {
    const FSM::State done{2, "Done"};
    const FSM::State busy{1, "Busy", {done}};
    FSM::FSM machine;
    machine.AddState(busy);
    machine.AddState(done);
    EXPECT_THROW(machine.AddState(done), std::invalid_argument);

    EXPECT_FALSE(machine.GoNextState(7));
    EXPECT_TRUE(machine.GoNextState(1));
    EXPECT_TRUE(machine.GoNextState(2));
    EXPECT_FALSE(machine.GoNextState(1));
    EXPECT_EQ(machine.CurrentState(), 2);

    machine.RemoveState(done);
    // Removing the current state leaves the machine without one, so state 1 can be entered again,
    // although Done never listed it as a successor.
    EXPECT_FALSE(machine.GoNextState(2));
    EXPECT_TRUE(machine.GoNextState(1));
}

}  // namespace
}  // namespace Nalvo::Puzzle::Utils
