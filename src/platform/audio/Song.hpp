#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/Reverb.hpp"
#include "platform/audio/Voice.hpp"

namespace engine {

// A piece of music as notes: instruments made of voices, and the notes each plays. It renders
// to one loop whose end runs on into its start (note tails and the room's echo wrap round),
// so a source that loops it never clicks.
struct Song {
    struct Layer {
        Voice voice;
        bool fixedPitch = false;  // a drum: always at the voice's freq, whatever the note
        double gate = 1;          // share of the note held before the release
    };
    struct Instrument {
        std::string name;
        std::vector<Layer> layers;
    };
    struct Note {
        size_t instrument = 0;
        double beat = 0, beats = 1;  // when, and for how long
        double pitch = 440;          // Hz; a hit ("x") plays the instrument's own pitch
        bool hit = false;
        double velocity = 1;
    };

    double tempo = 120;  // beats per minute
    int meter = 4;       // beats per bar
    int sampleRate = 22050;
    double reverb = 0, reverbTime = 1.5;
    double beats = 0;  // length of the loop
    std::vector<Instrument> instruments;
    std::vector<Note> notes;

    double seconds() const { return beats * 60 / tempo; }
    size_t frames() const;
    // Samples of voice that rendering makes, summed over every layer of every note.
    double voiceFrames() const;
    std::vector<float> render() const;
};

// A song made a slice at a time, the notes and then the room, the same samples as
// Song::render gives at once: for a caller that must not stop for long (the browser's one
// thread). The song must outlive it.
class SongRender {
  public:
    using Clock = std::chrono::steady_clock;
    explicit SongRender(const Song& song);
    SongRender(const SongRender&) = delete;
    SongRender& operator=(const SongRender&) = delete;

    // Works until `until`, at least one note or one slice of the room; true once it is made.
    bool step(Clock::time_point until);
    std::vector<float> take() { return std::move(out_); }

  private:
    const Song& song_;
    std::vector<float> out_, voice_;
    bool begun_ = false;
    size_t note_ = 0;
    std::optional<Reverb> room_;
};

// Reads the text of a song file. Throws ContentError naming `file` and the line.
Song readSong(std::string_view text, const std::string& file);

}  // namespace engine
