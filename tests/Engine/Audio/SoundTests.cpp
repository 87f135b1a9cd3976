/*
 * Makes the game's sounds from their recipes and measures the samples: loudness, peaks, pitch,
 * length, and how smoothly the music's loop closes. Static helpers of the fixture load a sound and
 * reduce it to numbers, which the tests hold against fixed ranges. Further tests compare a loop
 * made while it plays with the same loop made whole, and check that bad recipes are refused with a
 * message that names their file.
 */
#include "Engine/Audio/Sound.h"

#include <cmath>
#include <numeric>
#include <thread>

#include "Puzzle/Utils/Audio/AudioClipEvent.h"
#include "Support/EngineTest.h"

namespace Nalvo::Engine {
namespace {

using namespace testing;

// The size of the lowest 16-bit sample; loudness and peaks are measured against it.
constexpr double FullScale = 32768.0;

class Sounds : public Testing::EngineTest {
protected:
    // An error in the recipe passes through to the caller, on which the test of bad recipes
    // relies.
    static Samples Play(const std::string& path) { return Content::Current().Load<Sound>(path)->GetSamples().get(); }

    /// The loudness of each tenth of a second, in dB below full scale.
    static std::vector<double> Loudness(const Samples& samples) {
        constexpr std::size_t Window = SamplesPerSecond / 10;
        std::vector<double> levels;
        for (std::size_t start = 0; start < samples.size(); start += Window) {
            // The last window may be shorter. Its energy is divided by its own size below, so it
            // does not seem quieter for that.
            const auto window = std::span(samples).subspan(start, std::min(Window, samples.size() - start));
            // The 0.0 makes the sum a double; the squares of loud samples would soon overflow an
            // int.
            const double energy = std::inner_product(window.begin(), window.end(), window.begin(), 0.0);
            // A steady value of a tenth of full scale gives 10 * log10(0.01) = -20 dB. A window of
            // zeros gives minus infinity, which fails any lower bound.
            levels.push_back(10.0 * std::log10(energy / window.size() / (FullScale * FullScale)));
        }
        return levels;
    }

    static double Peak(const Samples& samples) {
        const auto [lowest, highest] = std::ranges::minmax(samples);
        // Compared as int, where the lowest 16-bit sample, -32768, can be negated without
        // overflow.
        return std::max<int>(-lowest, highest) / FullScale;
    }

    // Each capital but the first starts a new word: OpenRewardChest becomes
    // "sounds/open-reward-chest".
    static std::string PathOf(AudioClipEvent event) {
        std::string path;
        for (const char letter : NameOf(event)) {
            if (std::isupper(letter) && !path.empty()) path += '-';
            path += static_cast<char>(std::tolower(letter));
        }
        return "sounds/" + path;
    }
};

TEST_F(Sounds, EveryEventHasItsOwnSoundOfSimilarLoudnessThatNeitherClipsNorClicks) {
    std::vector<Samples> heard;
    // Starts at 1, so the value 0 is given no sound. The range relies on values without gaps and
    // on OpenRewardChest being the last; an event added after it needs a new end here.
    for (int event = 1; event <= static_cast<int>(AudioClipEvent::OpenRewardChest); ++event) {
        const std::string path = PathOf(static_cast<AudioClipEvent>(event));
        SCOPED_TRACE(path);
        const Samples samples = Play(path);
        // Must be an ASSERT: front() and back() below need samples to read. The range is a
        // twentieth of a second to four seconds.
        ASSERT_THAT(samples.size(), AllOf(Gt(SamplesPerSecond / 20), Lt(SamplesPerSecond * 4)));
        EXPECT_NEAR(std::ranges::max(Loudness(samples)), -21.0, 4.5);
        EXPECT_LT(Peak(samples), 0.5);
        // A sound that starts or ends far from zero jumps there, which is heard as a click.
        EXPECT_LT(std::max(std::abs(samples.front()), std::abs(samples.back())), 50);
        EXPECT_EQ(std::ranges::count(heard, samples), 0);
        heard.push_back(samples);
    }
}

TEST_F(Sounds, TheMusicNeverFallsSilentAndItsSeamIsAsSmoothAsTheRest) {
    Samples music = Play("sounds/music");
    EXPECT_LT(Peak(music), 0.5);

    // Brings the seam, where the last sample meets the first, into the middle, where it has
    // neighbours on both sides.
    std::ranges::rotate(music, music.begin() + std::ssize(music) / 2);
    EXPECT_THAT(Loudness(music), Each(AllOf(Gt(-48.0), Lt(-18.0))));

    // A click is a sudden bend, far sharper than any of the soft tones around it makes.
    const auto bendAt = [&music](std::size_t i) { return std::abs(music[i - 1] - 2 * music[i] + music[i + 1]); };
    // Where the first sample lands after the rotation, also for odd sizes: of 11 samples, 5 are
    // moved to the back and the first stands at index 6. A bend is 0 on a straight line, while 1,
    // 9, 3 gives |1 - 18 + 3| = 14.
    const std::size_t seam = music.size() - music.size() / 2;
    int sharpestBefore = 0;
    // Stops before seam - 1, because a bend also reads the sample after it. The two bends that
    // span the seam are left for the comparison below.
    for (std::size_t i = seam - 2000; i < seam - 1; ++i) sharpestBefore = std::max(sharpestBefore, bendAt(i));
    EXPECT_LE(std::max(bendAt(seam - 1), bendAt(seam)), 2 * sharpestBefore);
}

TEST_F(Sounds, ALoopMadeAsItPlaysIsTheSameSampleForSampleAsMadeWhole) {
    // The music; a loop whose room rings on for several rounds; one that falls silent long before its end.
    AddContent("test/short-loop", R"({"loopLength": 0.3, "reverb": 0.6, "parts": [
        {"voice": "sounds/voices/bell", "notes": "C5 E5+G5 . A5", "step": 0.07}]})");
    AddContent("test/long-loop", R"({"loopLength": 3, "reverb": 0, "parts": [
        {"voice": "sounds/voices/harp", "notes": "C4", "start": 0.25},
        {"voice": "sounds/voices/bell", "notes": "E5 G5", "step": 0.01}]})");
    for (const char* path : {"sounds/music", "test/short-loop", "test/long-loop"}) {
        SCOPED_TRACE(path);
        const Sound& sound = *Content::Current().Load<Sound>(path);
        const Samples whole = sound.GetSamples().get();
        const std::unique_ptr<ISampleStream> stream = sound.StreamLoop();
        ASSERT_TRUE(stream);
        while (!stream->IsReady()) std::this_thread::sleep_for(std::chrono::milliseconds(10));

        // Into the second round, in pieces of uneven sizes.
        Samples played(whole.size() + SamplesPerSecond / 2);
        const std::size_t pieces[] = {1, 1023, 4096, 777};
        // The step adds the piece just read and only then turns to the next size, so the pieces
        // lie end to end; the last is cut to what is left.
        for (std::size_t at = 0, piece = 0; at < played.size(); at += pieces[piece++ % std::size(pieces)]) {
            stream->Read(
                std::span(played).subspan(at, std::min(pieces[piece % std::size(pieces)], played.size() - at)));
        }
        std::size_t differing = 0;
        while (differing < played.size() && played[differing] == whole[differing % whole.size()]) ++differing;
        // The samples are compared with the whole loop taken round again, so the count stops at
        // the first difference in either round.
        EXPECT_EQ(differing, played.size()) << "of " << whole.size() << " samples a round";
    }
    // A sound that does not loop gives no stream.
    EXPECT_FALSE(Content::Current().Load<Sound>("sounds/tap")->StreamLoop());
}

TEST_F(Sounds, NotesSoundAtTheirPitchAndTheirTime) {
    AddContent("test/sound", R"({"reverb": 0, "parts": [
        {"voice": {"tones": [[1, 1, 1]]}, "notes": "A4 . C#6", "start": 0.5, "step": 1}]})");
    const Samples samples = Play("test/sound");
    // Counts the rises through zero in a quarter of a second and multiplies by 4. The result moves
    // in steps of 4 Hz, hence the tolerance: 440 Hz gives 110 rises. Silence gives 0.
    const auto pitchAt = [&samples](double seconds) {
        const auto quarter = std::span(samples).subspan(std::lround(seconds * SamplesPerSecond), SamplesPerSecond / 4);
        int rises = 0;
        for (std::size_t i = 1; i < quarter.size(); ++i) rises += quarter[i - 1] < 0 && quarter[i] >= 0;
        return rises * 4;
    };
    // With a start of 0.5 and a step of 1, A4 sounds at 0.5 s, the rest falls at 1.5 s and C#6
    // sounds at 2.5 s.
    EXPECT_EQ(pitchAt(0.2), 0);
    EXPECT_NEAR(pitchAt(0.5), 440, 4);
    EXPECT_EQ(pitchAt(2.0), 0);
    EXPECT_NEAR(pitchAt(2.5), 1109, 4);
}

TEST_F(Sounds, ANotesLengthIsKnownBeforeItIsPlayed) {
    for (const char* voice : {"bass", "bell", "crumble", "pad", "whoosh"}) {
        const Timbre& timbre = Content::Current().Load<Voice>(std::string("sounds/voices/") + voice)->GetTimbre();
        for (const float pitch : {40.0f, 440.0f, 5000.0f, 15000.0f}) {
            // Length must agree exactly with what Play makes, from very low to very high pitches.
            EXPECT_EQ(timbre.Length(pitch), timbre.Play(pitch).size()) << voice << " at " << pitch << " Hz";
        }
    }
}

TEST_F(Sounds, ABadRecipeIsRefusedWithItsFile) {
    const std::pair<std::string, std::string> cases[] = {
        {R"({"voice": "sounds/voices/bell", "notes": "C5 H5"})", "\"H5\" is no note"},
        {R"({"voice": "sounds/voices/bell", "notes": "C5", "start": -1})", "a start from 0"},
        {R"({"voice": "sounds/voices/bell", "notes": "C5", "repeat": 2000000000})", "300 seconds"},
        {R"({"voice": {"tones": [[1, 1, 0]]}, "notes": "C5"})", "above 0"},
    };
    int number = 0;
    for (const auto& [part, problem] : cases) {
        // A path for each case, so that the message has to name this very file.
        const std::string path = Format("test/bad-{0}", ++number);
        AddContent(path, R"({"parts": [)" + part + "]}");
        EXPECT_THAT([&] { Play(path); }, ThrowsMessage<ContentError>(AllOf(HasSubstr(path), HasSubstr(problem))));
    }
}

}  // namespace
}  // namespace Nalvo::Engine
