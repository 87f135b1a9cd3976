/*
 * Numbers the sound occasions from 0 upwards without gaps, and repeats their names for the
 * engine's name table. The alias at the end lets code anywhere in Nalvo use the type without its
 * long namespace.
 */
#pragma once

#include "Engine/Core/EnumNames.h"

namespace Nalvo::Puzzle::Utils::Audio {

/// Every occasion for a sound. The audio controller's table says which clip each one plays.
enum class AudioClipEvent {
    None,
    Tap,
    LevelComplete,
    Cascade,
    EggCollect,
    BorrinBellCollect,
    PowerUpCreate,
    PowerUpRocket,
    PowerUpBomb,
    PowerUpBigBomb,
    PowerUpBombRocket,
    PowerUpColorBomb,
    WoodenBoxBreak,
    PlaceShape,
    ClearLine,
    SpawnHandShapes,
    VanglePull,
    VangleRelease,
    MistRemoved,
    BorrinletHit,
    BorrinHit,
    BorrinHelmetHit,
    BorrinTowerHit,
    BorrinKingHitOne,
    BorrinKingHitTwo,
    PropellerActivate,
    MagnetActivate,
    IncreaseMovesAmount,
    PreOpenRewardChest,
    // Keep this one last: the audio controller works out the number of events from it, here 29 + 1
    // = 30, and would miss any that came after it.
    OpenRewardChest,
};
// A new event has to be added here as well as above.
NALVO_ENUM_NAMES(AudioClipEvent, None, Tap, LevelComplete, Cascade, EggCollect, BorrinBellCollect, PowerUpCreate,
                 PowerUpRocket, PowerUpBomb, PowerUpBigBomb, PowerUpBombRocket, PowerUpColorBomb, WoodenBoxBreak,
                 PlaceShape, ClearLine, SpawnHandShapes, VanglePull, VangleRelease, MistRemoved, BorrinletHit,
                 BorrinHit, BorrinHelmetHit, BorrinTowerHit, BorrinKingHitOne, BorrinKingHitTwo, PropellerActivate,
                 MagnetActivate, IncreaseMovesAmount, PreOpenRewardChest, OpenRewardChest)

}  // namespace Nalvo::Puzzle::Utils::Audio

namespace Nalvo {
using Puzzle::Utils::Audio::AudioClipEvent;
}
