#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include "app/console/ScriptConsole.hpp"
#include "app/replay/SessionRecorder.hpp"

namespace engine {
class ContentLibrary;
}

namespace sim {

// The player's profile as the settings store keeps it, carried from session to session.
using Profile = std::map<std::string, int, std::less<>>;
// A profile's value, 0 when it has none (as the game reads a missing key).
int profileValue(const Profile& profile, std::string_view key);

// One headless session of the game (a mission, or a visit to the shop) on the console's world,
// recorded as it goes: every console line it is given and every frame it steps end up in its
// replay, and every pointer event the bot queues reaches the replay through the input.
class Session {
  public:
    // Throws engine::ContentError for faulty content.
    Session(const std::string& contentDir, uint64_t seed, const Profile& profile);
    // On content read already, which must outlive the session: a run's sessions share it.
    Session(const engine::ContentLibrary& content, uint64_t seed, const Profile& profile);

    // Runs one console line; throws std::runtime_error with the console's error when it fails.
    void line(const std::string& text);
    // Steps one frame.
    void frame(double dt);

    engine::World& world() { return console_->world(); }
    Profile profile() const;
    const replay::SessionRecorder& recorder() const { return *recorder_; }

  private:
    explicit Session(uint64_t seed);
    void start(uint64_t seed, const Profile& profile);

    std::ostringstream log_;  // the debug log, which nobody reads here
    std::unique_ptr<console::ScriptConsole> console_;
    std::unique_ptr<replay::SessionRecorder> recorder_;
    int lines_ = 0;
};

}  // namespace sim
