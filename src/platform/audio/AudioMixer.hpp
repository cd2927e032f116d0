#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/audio/AudioBackend.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/scene/System.hpp"

namespace engine {

class AudioClip;
class AudioSource;
class NullAudioBackend;
class World;

// The world's sound: the voices that sources started, the global listener volume, and the
// backend they are mixed into. Audio runs in real time: voices advance by unscaled time, so a
// paused game (time scale 0) still finishes its sounds.
class AudioMixer : public System {
  public:
    explicit AudioMixer(World& world);
    ~AudioMixer() override;

    // After everything else in the frame, so sounds started this frame are heard from now.
    int order() const override { return 900; }
    void frameEnd() override;

    float listenerVolume() const { return listenerVolume_; }
    void setListenerVolume(float v);

    // The mixer starts with a NullAudioBackend.
    void setBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& backend() { return *backend_; }
    // The backend when it is the null one (tests, the console), else null.
    NullAudioBackend* nullBackend();

    // Used by AudioSource.
    void start(AudioSource& source, const AudioClip& clip, float volumeScale, bool main);
    void stop(const AudioSource& source, bool mainOnly);
    bool playing(const AudioSource& source) const;

    // Sums the active voices into out (frames mono samples at the backend's rate, or at
    // `rate` when given), scaled by each source's volume and the listener volume, and
    // advances them; finished voices are dropped.
    void mix(float* out, size_t frames, int rate = 0);
    size_t voiceCount() const { return voices_.size(); }

  private:
    struct Voice {
        Ref<AudioSource> source;
        const AudioClip* clip;
        float scale;
        bool main;
        double position = 0;  // seconds into the clip
    };
    void advance(double seconds);
    static bool looping(const Voice& v);
    static bool sounding(const Voice& v);

    World& world_;
    std::unique_ptr<AudioBackend> backend_;
    float listenerVolume_ = 1;
    std::vector<Voice> voices_;
    std::vector<float> buffer_;
    double owedFrames_ = 0;  // fractional output frames carried between game frames
};

}  // namespace engine
