/*
 * Plays the level counter's clips as a step of the meta screen when the level index differs from
 * the one last shown. That index is static, so it outlives any single counter. Enabling pauses the
 * label; a first showing, the clip's event or the end of the clips releases it.
 */
#include "PuzzleCore/UI/LevelCounterAnimation.h"

#include "Engine/Animation/AnimationPlayer.h"
#include "Engine/Core/Statics.h"
#include "Engine/Rendering/ParticleSystem.h"
#include "Engine/Scene/Fields.h"
#include "Puzzle/Utils/AnimationEventListener.h"
#include "Puzzle/Utils/Audio/AudioSignals.h"
#include "Puzzle/Utils/Haptics.h"
#include "PuzzleCore/Rules/GameRules.h"
#include "PuzzleCore/Rules/RuleNames.h"
#include "PuzzleCore/UI/PlayerIntDataLabel.h"

namespace Nalvo::PuzzleCore::UI {

void LevelCounterAnimation::Describe(Engine::Fields& fields) {
    fields.Required("gameRules", m_gameRules);
    fields.Required("levelLabel", m_levelLabel);
    fields.Required("animationEventListener", m_animationEventListener);
    fields.Required("animation", m_animation);
    fields("openingAnimationName", m_openingAnimationName);
    fields("updateAnimationName", m_updateAnimationName);
    fields("idleAnimation", m_idleAnimation);
    fields("splatParticles", m_splatParticles);
    fields("priority", m_priority);
}

Task<> LevelCounterAnimation::Run() {
    const int levelIndex = PlayerData::GetInt(PlayerDataKeys::CurrentLevelIndex);
    Task<> animation;
    // The first showing plays the opening and then the update. After that, a change such as 4 to 5
    // plays the update alone, and an unchanged index plays nothing.
    if (s_lastSeenLevelIndex == NeverShown) {
        PrepareFirstShowing(levelIndex);
        animation = ShowAnimation({m_openingAnimationName, m_updateAnimationName});
    } else if (s_lastSeenLevelIndex != levelIndex) {
        animation = ShowAnimation({m_updateAnimationName});
    }

    // A newcomer is shown one thing at a time; later the counter plays on beside the next step.
    const bool isNewcomer = !PlayerData::GetFlag(Game::PlayerDataFlags::MetaStarChestTutorial);
    if (isNewcomer && !animation.IsCompleted()) co_await std::move(animation);

    s_lastSeenLevelIndex = levelIndex;
    Engine::Statics::ResetAfterRun(&ResetStatics);
}

Task<> LevelCounterAnimation::ShowAnimation(std::vector<std::string> animationSequence) {
    const Handler<const std::string&> handler(this, &LevelCounterAnimation::OnAnimationEvent);
    // The handler is kept in a variable so that the very same one is removed at the end.
    m_animationEventListener->OnAnimationEvent += handler;

    for (const std::string& clip : animationSequence) {
        m_animation->Play(clip);
        while (m_animation->IsPlaying(clip)) {
            co_await NextFrame();
            // The player may be gone after a frame's wait, so it is tested before the loop uses it
            // again.
            if (!m_animation) co_return;
        }
    }

    // Releases the label even if none of the clips sent "UpdateLevel".
    m_levelLabel->Pause(false);
    m_animation->PlayQueued(m_idleAnimation);
    m_animationEventListener->OnAnimationEvent -= handler;
}

void LevelCounterAnimation::OnEnable() {
    m_levelLabel->Pause(true);
}

void LevelCounterAnimation::PrepareFirstShowing(int levelIndex) {
    const bool hasJustUnlocked = levelIndex == m_gameRules->GetIntRuleValue(Rules::RuleNames::UnlockMetaAfterLevel);
    m_levelLabel->Pause(false);
    // If the rule unlocks at 10 and the index is 10, the label starts from 9, which leaves the
    // update clip a change to show.
    m_levelLabel->SetCustomValue(hasJustUnlocked ? levelIndex - 1 : levelIndex);
}

void LevelCounterAnimation::OnAnimationEvent(const std::string& eventName) {
    if (eventName != "UpdateLevel") return;
    m_levelLabel->Pause(false);
    Haptics::Vibrate(HapticsEffect::Medium);
    if (m_splatParticles) m_splatParticles->Play();
    PlaySound(AudioClipEvent::Cascade);
}

}  // namespace Nalvo::PuzzleCore::UI
