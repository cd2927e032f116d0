/*
 * Wraps a script console and a recorder so that what drives the game is also written down.
 * Construction runs in a fixed order: the console first, then its content, then start, which fills
 * the settings store and begins the recording.
 */
#include "app/sim/Session.hpp"

#include <stdexcept>

#include "platform/content/ContentLibrary.hpp"
#include "platform/scene/World.hpp"
#include "platform/services/SettingsStore.hpp"

namespace sim {

int profileValue(const Profile& profile, std::string_view key) {
    auto it = profile.find(key);
    return it == profile.end() ? 0 : it->second;
}

Session::Session(uint64_t seed) : console_(std::make_unique<console::ScriptConsole>(log_, seed)) {}

Session::Session(const std::string& contentDir, uint64_t seed, const Profile& profile)
    : Session(seed) {
    console_->loadContent(contentDir);
    start(seed, profile);
}

Session::Session(const engine::ContentLibrary& content, uint64_t seed, const Profile& profile)
    : Session(seed) {
    console_->useContent(content);
    start(seed, profile);
}

// The profile in the store, and the recording begun.
void Session::start(uint64_t seed, const Profile& profile) {
    // The content has to be in the console by now, because the recorder is given its directory.
    auto& store = console_->world().system<engine::SettingsStore>();
    for (const auto& [key, value] : profile) store.setInt(key, value);
    recorder_ = std::make_unique<replay::SessionRecorder>(console_->world(), seed,
                                                          console_->content()->directory());
}

void Session::line(const std::string& text) {
    // Recorded before it runs, so a line that fails is in the recording too.
    recorder_->line(text);
    if (!console_->runLine(text, ++lines_)) throw std::runtime_error(log_.str());
}

void Session::frame(double dt) {
    recorder_->frame(dt);
    console_->world().step(dt);
}

Profile Session::profile() const {
    const auto& values = console_->world().system<engine::SettingsStore>().values();
    return Profile(values.begin(), values.end());
}

}  // namespace sim
