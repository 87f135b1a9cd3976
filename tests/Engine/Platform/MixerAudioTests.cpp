/*
 * Checks the arithmetic of MixerAudio::Mix by calling it on hand-made channels, without a sound
 * device. Mix fills the buffer and also changes the channels, moving their places on, so the order
 * of the calls matters: each one goes on where the last one stopped.
 */
#include "Engine/Platform/Desktop/MixerAudio.h"

#include <numeric>

#include <gmock/gmock.h>

namespace Nalvo::Engine {
namespace {

using testing::Each;
using testing::ElementsAre;
using Playing = MixerAudio::Playing;

std::vector<std::int16_t> Mixed(std::vector<Playing>& channels, std::size_t length, int master = 128) {
    // The 99s make sure that Mix overwrites the buffer: a sample it skipped or merely added to
    // would show.
    std::vector<std::int16_t> buffer(length, 99);
    MixerAudio::Mix(channels, master, buffer.data(), buffer.size());
    return buffer;
}

TEST(MixerAudio, AddsTheChannelsAtTheirVolumesClipsTheSumAndLoopsOrStops) {
    const Samples loop{1000, -1000, 2000};
    const Samples once{32000, 30000};
    std::vector<Playing> channels{
        {.Samples = loop.data(), .Length = loop.size(), .IsLooping = true, .Volume = 128},
        {.Samples = once.data(), .Length = once.size(), .Volume = 128},
        {.Volume = 128},
    };
    // 1000 + 32000 is clipped to 32767 and -1000 + 30000 gives 29000. Then the second sound has
    // ended and the loop goes on alone: 2000, 1000, -1000. Its next sample is at place 2.
    EXPECT_THAT(Mixed(channels, 5), ElementsAre(32767, 29000, 2000, 1000, -1000));
    EXPECT_EQ(channels[0].Place, 2u);
    EXPECT_EQ(channels[1].Length, 0u) << "a sound that ended falls silent";
    EXPECT_EQ(channels[1].Volume, 128) << "and keeps its volume";
    EXPECT_THAT(Mixed(channels, 4), ElementsAre(2000, 1000, -1000, 2000));

    channels[1] = {.Samples = once.data(), .Length = once.size(), .Volume = 128};
    channels[0].Volume = 64;
    // A half, and another half of everything by the master volume.
    EXPECT_THAT(Mixed(channels, 2, 64), ElementsAre(250 + 16000, -250 + 15000));
}

TEST(MixerAudio, ReadsAStreamInPiecesAndKeepsItsPlaceWhileSilenced) {
    class Counting final : public ISampleStream {
    public:
        bool IsReady() override { return true; }
        void Read(std::span<std::int16_t> samples) override {
            // The count goes on from one call to the next, so the result is the same however Mix
            // divides its reads.
            std::iota(samples.begin(), samples.end(), m_next);
            m_next = static_cast<std::int16_t>(m_next + samples.size());
        }

    private:
        std::int16_t m_next = 0;
    } stream;
    std::vector<Playing> channels{{.Stream = &stream, .Volume = 128}};

    // A master volume of 0 must still read the stream. The 600 silent samples use up 0 to 599, so
    // what is heard next starts at 600.
    EXPECT_THAT(Mixed(channels, 600, 0), Each(0));
    const std::vector<std::int16_t> heard = Mixed(channels, 600);
    std::vector<std::int16_t> expected(600);
    std::iota(expected.begin(), expected.end(), std::int16_t{600});
    EXPECT_EQ(heard, expected);
}

}  // namespace
}  // namespace Nalvo::Engine
