/*
 * Checks who hears a signal and for how long, by letting one handler append what it receives to a
 * string, so that both the number and the order of deliveries can be read from it.
 */
#include "Puzzle/Utils/Signals.h"

#include "Puzzle/Utils/Audio/AudioSignals.h"
#include "Puzzle/Utils/Audio/ClosePopupsSignal.h"
#include "Support/EngineTest.h"

namespace Nalvo::Puzzle::Utils {
namespace {

class SignalsTest : public Testing::EngineTest {
public:
    // Public because the tests, as derived classes, could not form a pointer to a protected member
    // through SignalsTest.
    void Hear(const MuteSignal& signal) { m_heard += signal.MuteName; }

protected:
    std::string m_heard;
};

TEST_F(SignalsTest, ARecordReachesEachConnectionOfItsOwnType) {
    Signals::Connect<MuteSignal>({this, &SignalsTest::Hear});
    Signals::Connect<MuteSignal>({this, &SignalsTest::Hear});
    Signals::Send(MuteSignal{"a"});
    Signals::Send(ClosePopupsSignal{});
    // Removes one of the two equal connections, so "b" is heard once.
    Signals::Disconnect<MuteSignal>({this, &SignalsTest::Hear});
    Signals::Send(MuteSignal{"b"});

    EXPECT_EQ(m_heard, "aab");
}

TEST_F(SignalsTest, ConnectionsOutliveScenesButNotTheRun) {
    for (int run = 0; run < 2; ++run) {
        Signals::Connect<MuteSignal>({this, &SignalsTest::Hear});
        m_runtime->OpenScene(1);
        Signals::Send(MuteSignal{"a"});
        Restart();
        // Nobody hears this, because the restart dropped the connection; each run adds a single
        // "a".
        Signals::Send(MuteSignal{"b"});
    }
    EXPECT_EQ(m_heard, "aa");
}

}  // namespace
}  // namespace Nalvo::Puzzle::Utils
