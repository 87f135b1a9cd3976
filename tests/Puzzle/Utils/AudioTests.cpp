/*
 * Checks sounds, music, mute switches and haptics against a platform that records what is played
 * and the volume of each channel. PlaySound() and the signals reach the AudioController that the
 * fixture spawns, and the tests read the outcome through Played() and VolumeOf(). Channel 0
 * carries the music and the channels after it form a ring for effects. Sounds asked for are
 * checked after RunFrames() where a test depends on the once-a-frame rule.
 */
#include "Engine/UI/Text.h"
#include "Puzzle/Utils/Audio/AudioController.h"
#include "Puzzle/Utils/Audio/AudioSettings.h"
#include "Puzzle/Utils/Haptics.h"
#include "Puzzle/Utils/HapticsSettings.h"
#include "Puzzle/Utils/UI/UISendMuteSignal.h"
#include "Support/AllocationCounter.h"
#include "Support/EngineTest.h"

namespace Nalvo::Puzzle::Utils::Audio {
namespace {

using testing::ElementsAre;
using testing::FieldsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::ThrowsMessage;

class AudioTest : public Testing::EngineTest {
protected:
    static constexpr int MusicChannel = 0;

    AudioTest() { StartController(); }

    void StartController() {
        // A buffer of 2 gives effects the channels 1 and 2. Only the level Normal has a row, so
        // music starts at 0.5.
        Spawn(R"({"include": "templates/app/audio", "components": {"AudioController": {
            "audioSourceBufferSize": 2,
            "audioClips": [{"audioClipEvent": "Tap", "audioClip": "sounds/tap"},
                           {"audioClipEvent": "Cascade", "audioClip": "sounds/cascade"}],
            "musicVolumeLevels": [{"volumeLevel": "Normal", "volume": 0.5}]}}})");
        RunFrames();
        // Drops whatever was recorded during start-up, so that tests see only their own sounds.
        Played().clear();
    }

    std::vector<Engine::RecordingAudio::PlayedSound>& Played() { return m_platform->Audio().Played(); }
    float VolumeOf(int channel) { return m_platform->Audio().VolumeOf(channel); }
};

TEST_F(AudioTest, AnEventPlaysOnceAFrameOnTheNextChannelOfTheRing) {
    PlaySound(AudioClipEvent::Cascade, 0.5f);
    // Dropped, as Cascade has already played in this frame; the first request's volume of 0.5
    // stands.
    PlaySound(AudioClipEvent::Cascade);
    PlaySound(AudioClipEvent::EggCollect);  // It has no clip.
    PlaySound(AudioClipEvent::Tap);
    RunFrames();
    // A new frame allows Cascade again. The ring has used channels 1 and 2, so it wraps to 1;
    // EggCollect took no channel.
    PlaySound(AudioClipEvent::Cascade);

    EXPECT_THAT(Played(),
                ElementsAre(FieldsAre("sounds/cascade", 0.5f, 1, false), FieldsAre("sounds/tap", 1.0f, 2, false),
                            FieldsAre("sounds/cascade", 1.0f, 1, false)));
}

TEST_F(AudioTest, AskingForASoundAllocatesNothing) {
    // Room for both sounds is made beforehand, or the recorder's own growth would be counted.
    Played().reserve(2);
    const Testing::AllocationCounter allocations;
    PlaySound(AudioClipEvent::Tap);
    PlaySound(AudioClipEvent::Cascade);
    Signals::Send(MusicVolumeSignal{VolumeLevel::Quiet});
    EXPECT_EQ(allocations.Count(), 0u);

    Signals::Send(MuteSignal{"A name too long to be kept in place"});
    EXPECT_EQ(allocations.Count(), 1u) << "the counter must see an allocation when there is one";
    // Shows that the count of zero was not reached by playing nothing.
    EXPECT_EQ(Played().size(), 2u);
}

TEST_F(AudioTest, MusicEasesTowardItsLevel) {
    EXPECT_FLOAT_EQ(VolumeOf(MusicChannel), 0.5f);

    // A level without a row is silence. A second of easing leaves (59/60)^60 of the gap.
    Signals::Send(MusicVolumeSignal{VolumeLevel::Quiet});
    // Sixty frames each close a sixtieth of the gap to 0, which leaves about 0.18.
    RunSeconds(1);
    EXPECT_NEAR(VolumeOf(MusicChannel), 0.5f * 0.365f, 0.001f);

    // The same signal mutes and unmutes. Unmuting jumps to full volume and does not return to the
    // eased value.
    Signals::Send(MuteSignal{"Music"});
    EXPECT_EQ(VolumeOf(MusicChannel), 0.0f);
    Signals::Send(MuteSignal{"Music"});
    EXPECT_EQ(VolumeOf(MusicChannel), 1.0f);
}

TEST_F(AudioTest, MutedEffectsStaySilentThroughAPause) {
    PlaySound(AudioClipEvent::Tap);
    // Muting also silences channel 1, where Tap has already been started.
    Signals::Send(MuteSignal{"SFX"});
    EXPECT_EQ(VolumeOf(1), 0.0f);

    AudioController::Instance()->Pause(true);
    RunFrames();
    EXPECT_EQ(VolumeOf(MusicChannel), 0.0f);

    // Ending the pause brings the music back, but must not lift the mute from the effects. Cascade
    // goes to channel 2, the next in the ring, and is silent as well.
    AudioController::Instance()->Pause(false);
    PlaySound(AudioClipEvent::Cascade);
    EXPECT_EQ(VolumeOf(MusicChannel), 1.0f);
    EXPECT_EQ(VolumeOf(1), 0.0f);
    EXPECT_EQ(VolumeOf(2), 0.0f);
}

TEST_F(AudioTest, TheSwitchesSurviveARestart) {
    const std::string settings = R"({"components": {
            "AudioSettings": {"sfxDisabledIcon": "Sfx", "musicDisabledIcon": "Tune"},
            "HapticsSettings": {"hapticsDisabledIcon": "Buzz"}},
        "children": [{"name": "Sfx"}, {"name": "Tune"}, {"name": "Buzz"}]})";
    // An icon is active while its switch is off, so true means disabled.
    const auto icons = [] {
        return std::array{FindObject("Sfx")->IsActive(), FindObject("Tune")->IsActive(),
                          FindObject("Buzz")->IsActive()};
    };
    const Ref<Engine::SceneObject> screen = Spawn(settings);
    EXPECT_THAT(icons(), ElementsAre(false, false, false));
    screen->GetComponent<AudioSettings>()->ToggleSfx();
    EXPECT_THAT(icons(), ElementsAre(true, false, false));
    screen->GetComponent<AudioSettings>()->ToggleMusic();
    screen->GetComponent<HapticsSettings>()->ToggleHaptics();

    // The stored preferences outlast the restart, but the scene does not, so the controller and
    // the screen are spawned again.
    Restart();
    StartController();
    Haptics::InitializeHaptics();
    Spawn(settings);
    PlaySound(AudioClipEvent::Tap);
    Haptics::Vibrate(HapticsEffect::Heavy);

    EXPECT_THAT(icons(), ElementsAre(true, true, true));
    // A muted effect is still played, at volume 0, whereas a disabled vibration never reaches the
    // platform.
    EXPECT_EQ(Played().at(0).Volume, 0.0f);
    EXPECT_EQ(VolumeOf(MusicChannel), 0.0f);
    EXPECT_THAT(m_platform->Haptics().Played(), IsEmpty());
    for (const char* key : {"MuteSfx", "MuteMusic", "MuteHaptics"})
        EXPECT_EQ(m_platform->GetPreferences().GetInt(key), 1);
}

TEST_F(AudioTest, AMuteButtonSaysOnWhileItsSwitchIsMuted) {
    const auto button = Spawn(R"({"components": {"Text": {}, "UISendMuteSignal": {"muteName": "SFX", "text": "."}}})");
    // The first press mutes the effects and the second unmutes them, so ON here refers to the
    // mute.
    for (const char* label : {"SFX ON", "SFX OFF"}) {
        button->GetComponent<UI::UISendMuteSignal>()->SendMuteSignal();
        EXPECT_EQ(button->GetComponent<Engine::Text>()->GetText(), label);
    }
}

TEST_F(AudioTest, ASecondControllerRemovesItself) {
    const Ref<AudioController> first = AudioController::Instance();
    // The first controller outlives the change of scene, so the one in the new scene finds it
    // there.
    m_runtime->OpenScene(1);
    const Ref<Engine::SceneObject> second = Spawn(R"({"include": "templates/app/audio"})");
    RunFrames();
    Played().clear();
    PlaySound(AudioClipEvent::Tap);

    EXPECT_FALSE(second);
    EXPECT_EQ(AudioController::Instance(), first);
    // Two controllers listening would have played the sound twice.
    EXPECT_EQ(Played().size(), 1u);
}

TEST_F(AudioTest, ARingWithoutChannelsIsAContentError) {
    // Wrapped in a lambda because ThrowsMessage has to make the call itself to catch the
    // exception.
    const auto load = [this] {
        Spawn(R"({"include": "templates/app/audio", "components": {"AudioController": {"audioSourceBufferSize": 0}}})");
    };
    EXPECT_THAT(load, ThrowsMessage<Engine::ContentError>(HasSubstr("audioSourceBufferSize must be at least 1")));
}

}  // namespace
}  // namespace Nalvo::Puzzle::Utils::Audio
