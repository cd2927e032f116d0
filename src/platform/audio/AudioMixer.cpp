/*
 * Keeps the list of playing voices and turns them into one mono stream. Starting a sound appends a
 * voice and reports it to the backend. At the end of a frame the elapsed time becomes a number of
 * output samples, which are summed over the voices, limited and queued. Mixing also moves the
 * voices on and drops the finished ones, so the same stretch of time must not be mixed twice. With
 * a backend that has no sample rate, the voices only advance.
 */
#include "platform/audio/AudioMixer.hpp"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/audio/NullAudioBackend.hpp"
#include "platform/scene/World.hpp"

namespace engine {

namespace {
float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

// Many sounds at once (a crowd dying together) may sum past full scale. Up to the knee the
// mix passes untouched; above it the level bends smoothly toward 1 instead of clipping hard.
float softLimit(float x) {
    constexpr float kKnee = 0.8f;
    const float a = std::fabs(x);
    if (a <= kKnee) return x;
    // tanh starts with slope 1, so the curve meets the straight part without a kink. A sum of 1.2
    // gives 0.8 + 0.2 * tanh(2), about 0.993.
    const float bent = kKnee + (1 - kKnee) * std::tanh((a - kKnee) / (1 - kKnee));
    return std::copysign(bent, x);
}

// Linear interpolation between the clip's samples; silence past the end or without samples.
// A looping clip's last sample leads on to its first.
float sampleAt(const AudioClip& clip, double seconds, bool loops) {
    const auto& s = clip.samples();
    if (s.empty() || clip.sampleRate() <= 0) return 0;
    const double at = seconds * clip.sampleRate();
    if (at < 0) return 0;
    const auto i = static_cast<size_t>(at);
    if (i >= s.size()) return 0;
    const float next = i + 1 < s.size() ? s[i + 1] : loops ? s[0] : 0.0f;
    const auto t = static_cast<float>(at - static_cast<double>(i));
    return s[i] + (next - s[i]) * t;
}
}  // namespace

AudioMixer::AudioMixer(World& world) : world_(world), backend_(new NullAudioBackend) {}

AudioMixer::~AudioMixer() = default;

void AudioMixer::setListenerVolume(float v) {
    listenerVolume_ = clamp01(v);
}

void AudioMixer::setBackend(std::unique_ptr<AudioBackend> backend) {
    // Other methods use backend_ without a check, so null is replaced here. The owed fraction goes
    // too, as it was counted at the old backend's rate.
    backend_ = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
    owedFrames_ = 0;
}

NullAudioBackend* AudioMixer::nullBackend() {
    return dynamic_cast<NullAudioBackend*>(backend_.get());
}

void AudioMixer::start(AudioSource& source, const AudioClip& clip, float volumeScale, bool main) {
    if (main) stop(source, true);
    // A refused one-shot returns before the backend is told, so it leaves no play record.
    if (!main && source.maxOneShots > 0 &&
        std::count_if(voices_.begin(), voices_.end(), [&](const Voice& v) {
            return v.source.get() == &source && !v.main;
        }) >= source.maxOneShots)
        return;
    voices_.push_back({Ref<AudioSource>(source), &clip, volumeScale, main});
    backend_->played({source.gameObject().path(), clip.name(), source.volume * volumeScale, !main});
}

void AudioMixer::stop(const AudioSource& source, bool mainOnly) {
    std::erase_if(voices_, [&](const Voice& v) {
        return v.source.get() == &source && (v.main || !mainOnly);
    });
}

bool AudioMixer::playing(const AudioSource& source) const {
    return std::any_of(voices_.begin(), voices_.end(),
                       [&](const Voice& v) { return v.source.get() == &source; });
}

// The source's loop flag is read live, so turning it off lets the current pass finish.
bool AudioMixer::looping(const Voice& v) {
    const AudioSource* s = v.source.get();
    // One-shots do not loop. A zero length is ruled out because advance and mix take fmod by it.
    return v.main && s && s->loop && v.clip->length() > 0;
}

bool AudioMixer::sounding(const Voice& v) {
    const AudioSource* s = v.source.get();
    return s && s->isActiveAndEnabled() && (looping(v) || v.position < v.clip->length());
}

void AudioMixer::advance(double seconds) {
    for (auto& v : voices_) {
        v.position += seconds;
        // Keeps the overshoot: in a 2 s loop, 1.9 + 0.2 becomes 0.1, so the beat does not slip.
        if (looping(v)) v.position = std::fmod(v.position, v.clip->length());
    }
    std::erase_if(voices_, [&](const Voice& v) { return !sounding(v); });
}

void AudioMixer::mix(float* out, size_t frames, int rate) {
    if (rate <= 0) rate = backend_->sampleRate();
    std::fill(out, out + frames, 0.0f);
    if (rate <= 0 || frames == 0) return;
    const double dt = 1.0 / rate;
    for (const auto& v : voices_) {
        if (!sounding(v)) continue;
        // Volume is clamped here, v.scale is not. The test below asks preparing() and ready()
        // before samples(), because samples() may have to make the clip first.
        const float gain = clamp01(v.source->volume) * v.scale * listenerVolume_;
        // A clip still being made elsewhere sounds from when it is ready, never by stalling.
        if (gain == 0 || (v.clip->preparing() && !v.clip->ready()) || v.clip->samples().empty())
            continue;
        const double len = v.clip->length();
        const bool loops = looping(v);
        for (size_t i = 0; i < frames; ++i) {
            // Positions are in seconds, so clip and output rates may differ: at 44100 Hz out,
            // sample 3 of a 22050 Hz clip falls at 1.5, halfway between its samples 1 and 2.
            double at = v.position + static_cast<double>(i) * dt;
            if (loops) at = std::fmod(at, len);
            if (at < len) out[i] += sampleAt(*v.clip, at, loops) * gain;
        }
    }
    for (size_t i = 0; i < frames; ++i) out[i] = softLimit(out[i]);
    advance(static_cast<double>(frames) * dt);
}

void AudioMixer::frameEnd() {
    const double dt = world_.time().unscaledDeltaTime;
    const int rate = backend_->sampleRate();
    if (rate <= 0) {
        advance(dt);
        return;
    }
    // Carrying the fraction keeps sound and clock together: at 44100 Hz, frames of 0.016 s owe
    // 705.6 samples, so 705 are mixed, then 706 from 706.2.
    owedFrames_ += dt * rate;
    const auto frames = static_cast<size_t>(owedFrames_);
    owedFrames_ -= static_cast<double>(frames);
    buffer_.resize(frames);
    mix(buffer_.data(), frames, rate);
    if (frames > 0) backend_->queue(buffer_.data(), frames);
}

}  // namespace engine
