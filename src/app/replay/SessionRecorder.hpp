#pragma once

#include <cstdint>
#include <string>

namespace engine {
class World;
}  // namespace engine

namespace replay {

// Writes down one session as a replay (docs/bot.md, "Replays"): a console script of the seed,
// the settings store as it stood, and then every pointer event the world's input receives and
// every frame time, in order, so that `hillhold replay` runs the same frames with the same
// input. The loop that owns the world calls frame() before each step; events arrive by
// themselves through the input's listener.
class SessionRecorder {
  public:
    static constexpr const char* kHeader = "# hillhold replay 1";

    // Starts with the seed and the store as they are now. contentDir goes in the header so a
    // replay finds its content; empty leaves the choice to whoever replays it.
    SessionRecorder(engine::World& world, uint64_t seed, const std::string& contentDir);
    ~SessionRecorder();
    SessionRecorder(const SessionRecorder&) = delete;
    SessionRecorder& operator=(const SessionRecorder&) = delete;

    // Before each world step.
    void frame(double dt);
    // A console line that changed the session from outside the input, between frames (a scene
    // load by the runner, a setting of the test advertisement service).
    void line(const std::string& text);

    // The replay so far.
    std::string text() const;
    // Writes it, closed by an end line with the frame count and the hash of the world's state
    // now (the one `hillhold replay` prints), so that a replay tells whether it came out the
    // same. Recording goes on. False (with the reason in `problem`) when it cannot be written.
    bool save(const std::string& file, std::string& problem) const;

    static constexpr const char* kEndLine = "# end: frame ";
    // A real-time loop's catch-up limit, which the replay must keep to run the same steps.
    static constexpr const char* kStepLimitLine = "# fixed step limit: ";

  private:
    void flushFrames();

    engine::World& world_;
    std::string text_;
    double dt_ = 0;
    long long pendingFrames_ = 0;
};

}  // namespace replay
