/*
 * Turns authored parts into a Score and starts the work that makes audio of it. Note names become
 * pitches as the fields are read, and Validate checks what ToScore takes for granted. GetSamples
 * and StreamLoop build the score on first use and keep the shared result, so that later players
 * reuse it.
 */
#include "Engine/Audio/Sound.h"

#include <cmath>
#include <future>
#include <optional>
#include <sstream>
#include <system_error>

#include "Engine/Core/Format.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Numbers.h"
#include "Engine/Scene/Fields.h"

namespace Nalvo::Engine {

namespace {

constexpr float LongestSound = 300.0f;

/// The pitch in hertz of a name such as "C5" or "F#3".
std::optional<float> PitchOf(std::string_view name) {
    // Each letter stands at its number of semitones above C, with blanks for the sharps: E is 4, F
    // is 5, A is 9.
    constexpr std::string_view Semitones = "C D EF G A B";
    const bool isSharp = name.size() == 3 && name[1] == '#';
    if (name.size() != (isSharp ? 3 : 2)) return std::nullopt;

    const std::size_t semitone = Semitones.find(name.front());
    const std::optional<int> octave = ParseNumber<int>(name.substr(name.size() - 1));
    if (semitone == std::string_view::npos || !octave) return std::nullopt;
    // Counts semitones from A4 at 440 hertz. C5 is 12 + 0 - 9 = 3 above it, about 523 hertz; F#3
    // is -12 + 5 + 1 - 9 = -15, about 185 hertz.
    const int aboveA4 = (*octave - 4) * 12 + static_cast<int>(semitone) + isSharp - 9;
    return 440.0f * std::exp2(static_cast<float>(aboveA4) / 12.0f);
}

std::vector<float> ReadChord(const std::string& step, const ContentNode& where) {
    std::vector<float> pitches;
    // A lone dot gives an empty chord: a rest that still takes up its step.
    std::istringstream names(step == "." ? "" : step);
    for (std::string name; std::getline(names, name, '+');) {
        const std::optional<float> pitch = PitchOf(name);
        if (!pitch) where.Fail(Format("\"{0}\" is no note such as C5 or F#3", name));
        pitches.push_back(*pitch);
    }
    return pitches;
}

}  // namespace

void Sound::Steps::Read(const ContentNode& node) {
    Chords.clear();
    // A single text counts as a list of one, and the lines of a list run on as one row.
    for (const ContentNode& line : node.IsArray() ? node.Elements() : std::vector{node}) {
        std::istringstream steps(line.String());
        for (std::string step; steps >> step;) Chords.push_back(ReadChord(step, line));
    }
}

void Sound::Part::Describe(Fields& fields) {
    fields.Required("voice", Instrument);
    fields("notes", Notes);
    fields("start", Start);
    fields("step", Step);
    fields("repeat", Repeat);
    fields("volume", Volume);
    fields("swell", Swell);
}

Score::Part Sound::Part::ToScore() const {
    Score::Part part{Instrument->GetTimbre()};
    const std::size_t stepCount = Notes.Chords.size() * Repeat;
    for (std::size_t i = 0; i < stepCount; ++i) {
        // The swell spans all repeats: four chords played twice make 8 steps, and step 7 reaches
        // progress 1. The first step is set apart because a lone step would divide 0 by 0.
        const float progress = i == 0 ? 0.0f : static_cast<float>(i) / static_cast<float>(stepCount - 1);
        const float volume = Volume * std::lerp(1.0f, Swell, progress);
        for (const float pitch : Notes.Chords[i % Notes.Chords.size()]) {
            part.Notes.push_back({Start + Step * static_cast<double>(i), pitch, volume});
        }
    }
    return part;
}

void Sound::Describe(Fields& fields) {
    fields("parts", m_parts);
    fields("reverb", m_reverb);
    fields("level", m_level);
    fields("loopLength", m_loopLength);
}

void Sound::Validate() const {
    if (m_parts.empty()) throw std::invalid_argument("a sound needs parts");
    float length = m_loopLength;
    for (const Part& part : m_parts) {
        if (!part.Instrument || part.Notes.Chords.empty() || part.Start < 0.0f || part.Step < 0.001f ||
            part.Repeat < 1) {
            throw std::invalid_argument(
                "a part needs a voice, notes, a start from 0, a step from 0.001, a repeat from 1");
        }
        // Eight steps of 0.25 from a start of 1 end at 3. How long a voice sounds past its last
        // step is not counted.
        length = std::max(length, part.Start + part.Step * static_cast<float>(part.Notes.Chords.size() * part.Repeat));
    }
    if (m_loopLength < 0.0f || length > LongestSound) {
        throw std::invalid_argument(Format("a sound lasts from 0 to {0} seconds", LongestSound));
    }
}

/// Runs the work on a thread of its own. Where the system has no thread to spare, as under a tight limit of
/// processes, it runs at once, and the sound comes late rather than never.
template <class Work>
auto OnItsOwnThread(const std::string& soundName, Work work) -> std::shared_future<decltype(work())> {
    try {
        return std::async(std::launch::async, std::move(work)).share();
    } catch (const std::system_error& error) {
        Log::Warning("Could not start a thread to make the sound {0}, so it is made at once: {1}", soundName,
                     error.what());
        std::promise<decltype(work())> made;
        made.set_value(work());
        return made.get_future().share();
    }
}

std::shared_future<Samples> Sound::GetSamples() const {
    // The score is built before the work starts, so the work has a copy of its own and never reads
    // this asset's fields.
    if (!m_samples.valid()) m_samples = OnItsOwnThread(Path(), [score = ToScore()] { return Synthesise(score); });
    return m_samples;
}

namespace {

class LoopPlayer final : public ISampleStream {
public:
    explicit LoopPlayer(std::shared_future<std::shared_ptr<const PreparedLoop>> loop) : m_loop(std::move(loop)) {}

    bool IsReady() override {
        // Looks without waiting, so asking does not block while the loop is being prepared.
        if (!m_stream && m_loop.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
            m_stream.emplace(m_loop.get());
        }
        return m_stream.has_value();
    }

    // Call it only once IsReady has returned true, since until then there is no stream.
    void Read(std::span<std::int16_t> samples) override { m_stream->Read(samples); }

private:
    std::shared_future<std::shared_ptr<const PreparedLoop>> m_loop;
    std::optional<LoopStream> m_stream;
};

}  // namespace

std::unique_ptr<ISampleStream> Sound::StreamLoop() const {
    // Rounds as the synthesiser does. PreparedLoop refuses a loop of zero samples, so a length
    // below half a sample counts as no loop.
    if (std::lround(static_cast<double>(m_loopLength) * SamplesPerSecond) == 0) return nullptr;
    if (!m_loop.valid()) {
        // The lambda is mutable so that the score is moved into the loop instead of copied.
        m_loop = OnItsOwnThread(
            Path(), [score = ToScore()]() mutable { return std::make_shared<const PreparedLoop>(std::move(score)); });
    }
    return std::make_unique<LoopPlayer>(m_loop);
}

Score Sound::ToScore() const {
    Score score{.Reverb = m_reverb, .Level = m_level, .LoopLength = m_loopLength};
    for (const Part& part : m_parts) score.Parts.push_back(part.ToScore());
    return score;
}

}  // namespace Nalvo::Engine
