/*
 * Keeps the listener volume and the toggle button's picture in step with the stored "Muted"
 * setting. At begin it finds the sound hub and applies the setting; each toggle flips the setting
 * through the hub and applies it again.
 */
#include "sound/MusicManager.hpp"

#include "platform/audio/AudioMixer.hpp"
#include "platform/reflect/Registry.hpp"
#include "platform/scene/World.hpp"
#include "platform/services/SettingsStore.hpp"
#include "platform/ui/Image.hpp"
#include "sound/AudioManager.hpp"

namespace hillhold {

[[maybe_unused]] static const bool kRegistered =
    engine::define<MusicManager>("MusicManager")
        .field("music", &MusicManager::music)
        .field("MusicToggleButton", &MusicManager::MusicToggleButton)
        .field("musicOnSprite", &MusicManager::musicOnSprite)
        .field("musicOffSprite", &MusicManager::musicOffSprite)
        .op("PauseMusic", &MusicManager::PauseMusic)
        .op("UpdateIcon", &MusicManager::UpdateIcon);

void MusicManager::begin() {
    // Survivors come first in scene order, so a copy the scene brought along is never the one.
    music = world().findFirst<AudioManager>();
    UpdateIcon();
}

void MusicManager::PauseMusic() {
    if (music) music->ToggleSoundon();
    // Must follow the flip, because it reads the setting back.
    UpdateIcon();
}

void MusicManager::UpdateIcon() {
    const bool muted = world().system<engine::SettingsStore>().getInt("Muted", 0) != 0;
    world().system<engine::AudioMixer>().setListenerVolume(muted ? 0.0f : 1.0f);
    // Tested after the volume is set, so muting also works without a button.
    if (!MusicToggleButton) return;
    auto* image = dynamic_cast<engine::Image*>(MusicToggleButton->targetGraphic.get());
    if (!image) image = MusicToggleButton->getComponent<engine::Image>();
    if (image) image->sprite = muted ? musicOffSprite : musicOnSprite;
}

}  // namespace hillhold
