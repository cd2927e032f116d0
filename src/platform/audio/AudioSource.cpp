/*
 * Exposes the component's fields and operations by name and passes play and stop requests to the
 * world's AudioMixer, which holds the voices. The source keeps no playing state itself, so
 * isPlaying has to ask the mixer.
 */
#include "platform/audio/AudioSource.hpp"

#include "platform/audio/AudioMixer.hpp"
#include "platform/reflect/Registry.hpp"
#include "platform/scene/World.hpp"

namespace engine {

// Runs during static initialisation; the variable exists only to trigger the registration.
[[maybe_unused]] static const bool kRegistered =
    define<AudioSource>("AudioSource")
        .field("clip", &AudioSource::clip)
        .field("volume", &AudioSource::volume)
        .field("loop", &AudioSource::loop)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .field("maxOneShots", &AudioSource::maxOneShots)
        .op("Play", &AudioSource::play)
        .op("Stop", &AudioSource::stop);

void AudioSource::begin() {
    if (playOnAwake) play();
}

void AudioSource::onDisable() {
    stop();
}

void AudioSource::play() {
    if (!clip || !isActiveAndEnabled()) return;
    // Passing true for main makes the mixer stop this source's earlier main voice first, while its
    // one-shots play on.
    world().system<AudioMixer>().start(*this, *clip, 1, true);
}

void AudioSource::stop() {
    // No mixer yet means nothing of ours is playing; do not create one to find that out.
    if (auto* mixer = world().findSystem<AudioMixer>()) mixer->stop(*this, false);
}

bool AudioSource::isPlaying() const {
    auto* mixer = world().findSystem<AudioMixer>();
    return mixer && mixer->playing(*this);
}

void AudioSource::playOneShot(const AudioClip* oneShot, float volumeScale) {
    if (!oneShot || !isActiveAndEnabled()) return;
    // Passing false makes this voice count against maxOneShots, so the mixer may decline it.
    world().system<AudioMixer>().start(*this, *oneShot, volumeScale, false);
}

}  // namespace engine
