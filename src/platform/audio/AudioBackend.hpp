#pragma once

#include <cstddef>
#include <string>

namespace engine {

// What a source started: the console's `audio` command prints these.
struct PlayRecord {
    std::string sourcePath;  // the source's object path
    std::string clip;        // the clip's name
    float volume = 1;        // the source's volume times the one-shot's scale
    bool oneShot = false;
};

// Where the mixer's sound goes: SDL2 audio on desktop, Web Audio in the browser, nothing in
// tests. The mixer pushes mixed frames once per game frame, so a backend needs no callback
// thread into the engine (SDL_QueueAudio, or scheduled Web Audio buffers).
class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    // Output rate in frames per second; 0 means the backend takes no samples and the mixer
    // only advances its voices.
    virtual int sampleRate() const { return 0; }
    // Mono frames covering the frame that just ended, in [-1, 1].
    virtual void queue(const float* samples, size_t frames) {
        (void)samples;
        (void)frames;
    }
    // A voice started.
    virtual void played(const PlayRecord& record) { (void)record; }
};

}  // namespace engine
