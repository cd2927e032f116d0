#pragma once

#include "platform/audio/AudioClip.hpp"
#include "platform/scene/Component.hpp"

namespace engine {

// Plays clips through the world's AudioMixer. The main voice (play) restarts on every play;
// one-shots overlap each other and the main voice. Volume changes apply to voices already
// playing. Disabling or destroying the source silences all of its voices.
class AudioSource : public Component {
  public:
    const AudioClip* clip = nullptr;
    float volume = 1;  // 0..1
    bool loop = false;
    bool playOnAwake = true;  // plays the clip at begin
    // One-shots of this source sounding at once; a one-shot past it is not started. 0: no
    // limit. For a source many units call at once (every goblin's blow), so they stay a
    // clatter and do not pile up into a roar.
    int maxOneShots = 0;

    void begin() override;
    void onDisable() override;

    // Starts the clip from its beginning; nothing without a clip or while inactive.
    void play();
    // Stops the main voice and every one-shot.
    void stop();
    // True while any voice of this source is sounding.
    bool isPlaying() const;
    void playOneShot(const AudioClip* oneShot, float volumeScale = 1);
};

}  // namespace engine
