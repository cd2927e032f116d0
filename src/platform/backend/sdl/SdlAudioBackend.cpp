#include "platform/backend/sdl/SdlAudioBackend.hpp"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace engine {

namespace {
// Silence queued ahead of the samples when the queue runs dry (at the start, after a stall), so
// that a frame that comes a little late does not click.
constexpr double kCushionSeconds = 0.05;
// More than this waiting means the device is not draining (a paused or stuck driver): drop
// new samples rather than let the delay grow.
constexpr double kMaxQueuedSeconds = 0.25;

// True when SDL could only fail: no sound server and no ALSA card. Its ALSA driver would
// first print libasound's nine lines of complaint. A driver the player named is tried as is.
bool nothingToPlayOn() {
    if (const char* chosen = SDL_GetHint(SDL_HINT_AUDIODRIVER); chosen && *chosen) return false;
    if (const char* server = std::getenv("PULSE_SERVER"); server && *server) return false;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
        std::error_code ignored;
        for (const char* socket : {"pulse/native", "pipewire-0"})
            if (std::filesystem::exists(std::filesystem::path(runtime) / socket, ignored))
                return false;
    }
    std::ifstream cards("/proc/asound/cards");
    std::string first;
    return !std::getline(cards, first) || first.find("no soundcards") != std::string::npos;
}

}  // namespace

SdlAudioBackend::SdlAudioBackend() {
    if (nothingToPlayOn()) {
        problem_ = "no sound card or sound server";
        return;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        problem_ = std::string("no audio driver: ") + SDL_GetError();
        return;
    }
    subsystem_ = true;
    SDL_AudioSpec want{}, have{};
    want.freq = 48000;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 1024;
    // SDL converts format and channels; the mixer renders at whatever rate the device runs.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0) {
        problem_ = std::string("no sound device: ") + SDL_GetError();
        return;
    }
    rate_ = have.freq;
    SDL_PauseAudioDevice(device_, 0);
}

SdlAudioBackend::~SdlAudioBackend() {
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioBackend::cushion() {
    const std::vector<float> silence(static_cast<size_t>(rate_ * kCushionSeconds), 0.0f);
    SDL_QueueAudio(device_, silence.data(), static_cast<Uint32>(silence.size() * sizeof(float)));
}

void SdlAudioBackend::queue(const float* samples, size_t frames) {
    if (device_ == 0 || frames == 0) return;
    const double queued = SDL_GetQueuedAudioSize(device_) / (sizeof(float) * double(rate_));
    if (queued > kMaxQueuedSeconds) return;
    if (queued == 0) cushion();
    SDL_QueueAudio(device_, samples, static_cast<Uint32>(frames * sizeof(float)));
}

}  // namespace engine
