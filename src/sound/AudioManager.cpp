/*
 * Plays the game's sound effects for callers that reach it through the shared instance.
 * makeSingleton keeps one hub per world and carries it across scene changes. The sound methods are
 * thin: each pairs an audio source with either a fixed clip, through play, or a list, through
 * playRandom. Both helpers stay silent when the source is unassigned, so callers need no check of
 * their own. ToggleSoundon stands apart and only changes a stored setting.
 */
#include "sound/AudioManager.hpp"

#include "platform/reflect/Registry.hpp"
#include "platform/scene/World.hpp"
#include "platform/services/SettingsStore.hpp"

namespace hillhold {

// Several names differ by little: ArrowHit, UpgradeSound and EnergySound are clips, while
// ArrowHitSound, upgradeSound and energySound are the methods that play them. Mixing them up binds
// a clip where an operation is wanted.
[[maybe_unused]] static const bool kRegistered =
    engine::define<AudioManager>("AudioManager")
        .field("HitSounds", &AudioManager::HitSounds)
        .field("playerAttackAudioSource", &AudioManager::playerAttackAudioSource)
        .field("EnemyHitSounds", &AudioManager::EnemyHitSounds)
        .field("EnemyAttackAudioSource", &AudioManager::EnemyAttackAudioSource)
        .field("SpawnbuttonClick", &AudioManager::SpawnbuttonClick)
        .field("SpawnbuttonClip", &AudioManager::SpawnbuttonClip)
        .field("buttonClick", &AudioManager::buttonClick)
        .field("buttonClip", &AudioManager::buttonClip)
        .field("DieAudoSource", &AudioManager::DieAudoSource)
        .field("DieClip", &AudioManager::DieClip)
        .field("GobilnDieAudoSource", &AudioManager::GobilnDieAudoSource)
        .field("negativebuttonSounds", &AudioManager::negativebuttonSounds)
        .field("negativeSounds", &AudioManager::negativeSounds)
        .field("GoblinDieClip", &AudioManager::GoblinDieClip)
        .field("swishNoises", &AudioManager::swishNoises)
        .field("SwishClips", &AudioManager::SwishClips)
        .field("MoneySound", &AudioManager::MoneySound)
        .field("ChaChingClips", &AudioManager::ChaChingClips)
        .field("BuySound", &AudioManager::BuySound)
        .field("BuyClips", &AudioManager::BuyClips)
        .field("UpgradeShopSound", &AudioManager::UpgradeShopSound)
        .field("UpgradeShopClips", &AudioManager::UpgradeShopClips)
        .field("GameoverAS", &AudioManager::GameoverAS)
        .field("GameCompletedAS", &AudioManager::GameCompletedAS)
        .field("GameoverClip", &AudioManager::GameoverClip)
        .field("GameCompletedClip", &AudioManager::GameCompletedClip)
        .field("AttackClip", &AudioManager::AttackClip)
        .field("DefendClip", &AudioManager::DefendClip)
        .field("BuildPlayer", &AudioManager::BuildPlayer)
        .field("PlayerShoot", &AudioManager::PlayerShoot)
        .field("ArrowHit", &AudioManager::ArrowHit)
        .field("EnergySound", &AudioManager::EnergySound)
        .field("FireSpell", &AudioManager::FireSpell)
        .field("RockFall", &AudioManager::RockFall)
        .field("TickTock", &AudioManager::TickTock)
        .field("UpgradeSound", &AudioManager::UpgradeSound)
        .op("makeSingleton", &AudioManager::makeSingleton)
        .op("playerHitSounds", &AudioManager::playerHitSounds)
        .op("FireSpellSound", &AudioManager::FireSpellSound)
        .op("EnemyHitsounds", &AudioManager::EnemyHitsounds)
        .op("GameOverSound", &AudioManager::GameOverSound)
        .op("tickTockSound", &AudioManager::tickTockSound)
        .op("upgradeSound", &AudioManager::upgradeSound)
        .op("GameCompletedSound", &AudioManager::GameCompletedSound)
        .op("AttackSound", &AudioManager::AttackSound)
        .op("energySound", &AudioManager::energySound)
        .op("BuildPlayerSound", &AudioManager::BuildPlayerSound)
        .op("PlayerShootSound", &AudioManager::PlayerShootSound)
        .op("ArrowHitSound", &AudioManager::ArrowHitSound)
        .op("DefendSound", &AudioManager::DefendSound)
        .op("RockfallSound", &AudioManager::RockfallSound)
        .op("MoneySounds", &AudioManager::MoneySounds)
        .op("BuyingSounds", &AudioManager::BuyingSounds)
        .op("UpgradingSounds", &AudioManager::UpgradingSounds)
        .op("GoblinDieSounds", &AudioManager::GoblinDieSounds)
        .op("DieSounds", &AudioManager::DieSounds)
        .op("SwishNoises", &AudioManager::SwishNoises)
        .op("ClickButtonSound", &AudioManager::ClickButtonSound)
        .op("SpawnButtonSound", &AudioManager::SpawnButtonSound)
        .op("NegativeButtonSounds", &AudioManager::NegativeButtonSounds)
        .op("ToggleSoundon", &AudioManager::ToggleSoundon);

void AudioManager::init() {
    makeSingleton();
}

// A hub of another world (a test, a second console session) belongs to another run.
void AudioManager::makeSingleton() {
    // Only another live hub in the same world makes this one give way. A second call on the
    // current hub passes the test and just sets the same values again.
    if (instance && instance.get() != this && &instance->world() == &world()) {
        destroy(gameObject());
        // Leaves before the lines below, so the hub being destroyed neither takes over the
        // instance nor is kept across scenes.
        return;
    }
    instance = this;
    // The hub outlives its scene, so a hub in a scene loaded later finds it and removes itself.
    world().dontDestroyOnLoad(gameObject());
}

void AudioManager::play(const Source& source, Clip clip) {
    if (source) source->playOneShot(clip, 1.0f);
}

void AudioManager::playRandom(const Source& source, const ClipList& clips) {
    // Returning here on an empty list also means that no number is drawn from the world's random
    // source.
    if (!source || clips.empty()) return;
    // The number is used directly as an index, so range has to leave out its upper bound: with 3
    // clips the valid values are 0, 1 and 2. The last pick is not remembered, so a clip may
    // repeat.
    const int i = world().random().range(0, static_cast<int>(clips.size()));
    source->playOneShot(clips[static_cast<size_t>(i)], 1.0f);
}

void AudioManager::playerHitSounds() {
    playRandom(playerAttackAudioSource, HitSounds);
}
void AudioManager::FireSpellSound() {
    // Shares its source with playerHitSounds and ArrowHitSound.
    play(playerAttackAudioSource, FireSpell);
}
void AudioManager::EnemyHitsounds() {
    playRandom(EnemyAttackAudioSource, EnemyHitSounds);
}
void AudioManager::GameOverSound() {
    play(GameoverAS, GameoverClip);
}
void AudioManager::tickTockSound() {
    // GameCompletedAS serves many single clips besides the completion sound, among them attack,
    // defend, energy and build. Leaving it unassigned silences them all.
    play(GameCompletedAS, TickTock);
}
void AudioManager::upgradeSound() {
    // One fixed clip; UpgradingSounds is the separate shop sound, with its own source and a list
    // to pick from.
    play(GameCompletedAS, UpgradeSound);
}
void AudioManager::GameCompletedSound() {
    play(GameCompletedAS, GameCompletedClip);
}
void AudioManager::AttackSound() {
    play(GameCompletedAS, AttackClip);
}
void AudioManager::energySound() {
    play(GameCompletedAS, EnergySound);
}
void AudioManager::BuildPlayerSound() {
    // TowerManager calls this once a tower has been placed.
    play(GameCompletedAS, BuildPlayer);
}
void AudioManager::PlayerShootSound() {
    play(GameCompletedAS, PlayerShoot);
}
void AudioManager::ArrowHitSound() {
    // Reached from the hit animation's event through ProjectileAnim::HitSound, not at the moment
    // when the Hit trigger is set.
    play(playerAttackAudioSource, ArrowHit);
}
void AudioManager::DefendSound() {
    play(GameCompletedAS, DefendClip);
}
void AudioManager::RockfallSound() {
    play(GameCompletedAS, RockFall);
}
void AudioManager::MoneySounds() {
    playRandom(MoneySound, ChaChingClips);
}
void AudioManager::BuyingSounds() {
    playRandom(BuySound, BuyClips);
}
void AudioManager::UpgradingSounds() {
    playRandom(UpgradeShopSound, UpgradeShopClips);
}
void AudioManager::GoblinDieSounds() {
    // GoblinDieClip is a list despite its singular name, as are DieClip, buttonClip and
    // SpawnbuttonClip below.
    playRandom(GobilnDieAudoSource, GoblinDieClip);
}
void AudioManager::DieSounds() {
    playRandom(DieAudoSource, DieClip);
}
void AudioManager::SwishNoises() {
    playRandom(swishNoises, SwishClips);
}
void AudioManager::ClickButtonSound() {
    playRandom(buttonClick, buttonClip);
}
void AudioManager::SpawnButtonSound() {
    playRandom(SpawnbuttonClick, SpawnbuttonClip);
}
void AudioManager::NegativeButtonSounds() {
    playRandom(negativebuttonSounds, negativeSounds);
}

void AudioManager::ToggleSoundon() {
    auto& store = world().system<engine::SettingsStore>();
    // A missing entry counts as 0, so the first call stores 1 and the next one 0. Any value other
    // than 0 goes back to 0.
    store.setInt("Muted", store.getInt("Muted", 0) == 0 ? 1 : 0);
}

}  // namespace hillhold
