/*
 * Gives the game one place to ask for its sounds: callers reach a shared object through a static
 * reference and call an operation without arguments, so they need not know which clip or source is
 * behind it. The public fields hold what those operations draw on: sources to play from, lists of
 * alternative clips, and single clips. The two private helpers take the source and the clips as
 * arguments, so one source can serve several sounds.
 */
#pragma once

#include <vector>

#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"

namespace hillhold {

// The sound hub: survives every scene load and offers one operation per game sound, each a
// one-shot on one of its sources. Callers go through `instance`.
class AudioManager : public engine::Component {
  public:
    using Clip = const engine::AudioClip*;
    using ClipList = std::vector<const engine::AudioClip*>;
    using Source = engine::Ref<engine::AudioSource>;

    // May be empty: the spell and enemy code takes the plain pointer from it and tests that before
    // each call.
    static inline engine::Ref<AudioManager> instance;

    ClipList HitSounds;
    Source playerAttackAudioSource;
    ClipList EnemyHitSounds;
    Source EnemyAttackAudioSource;
    Source SpawnbuttonClick;
    ClipList SpawnbuttonClip;
    Source buttonClick;
    ClipList buttonClip;
    Source DieAudoSource;
    ClipList DieClip;
    Source GobilnDieAudoSource;
    Source negativebuttonSounds;
    ClipList negativeSounds;
    ClipList GoblinDieClip;
    Source swishNoises;
    ClipList SwishClips;
    Source MoneySound;
    ClipList ChaChingClips;
    Source BuySound;
    ClipList BuyClips;
    Source UpgradeShopSound;
    ClipList UpgradeShopClips;
    Source GameoverAS;
    Source GameCompletedAS;
    Clip GameoverClip = nullptr;
    Clip GameCompletedClip = nullptr;
    // From here down the clips have no source declared beside them, so they share sources with
    // other sounds.
    Clip AttackClip = nullptr;
    Clip DefendClip = nullptr;
    Clip BuildPlayer = nullptr;
    Clip PlayerShoot = nullptr;
    Clip ArrowHit = nullptr;
    Clip EnergySound = nullptr;
    Clip FireSpell = nullptr;
    Clip RockFall = nullptr;
    Clip TickTock = nullptr;
    Clip UpgradeSound = nullptr;

    void init() override;
    void makeSingleton();

    void playerHitSounds();
    void FireSpellSound();
    void EnemyHitsounds();
    void GameOverSound();
    void tickTockSound();
    void upgradeSound();
    void GameCompletedSound();
    void AttackSound();
    void energySound();
    void BuildPlayerSound();
    void PlayerShootSound();
    void ArrowHitSound();
    void DefendSound();
    void RockfallSound();
    void MoneySounds();
    void BuyingSounds();
    void UpgradingSounds();
    void GoblinDieSounds();
    void DieSounds();
    void SwishNoises();
    void ClickButtonSound();
    void SpawnButtonSound();
    void NegativeButtonSounds();

    // Flips the "Muted" setting; the volume follows when a MusicManager applies it.
    void ToggleSoundon();

  private:
    void play(const Source& source, Clip clip);
    void playRandom(const Source& source, const ClipList& clips);
};

}  // namespace hillhold
