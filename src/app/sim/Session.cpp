/*
 * Ties a console, its world and a recorder together, so that each line run and frame stepped
 * through a session is also written to its replay.
 */
#include "app/sim/Session.hpp"

#include <stdexcept>

#include "platform/scene/World.hpp"
#include "platform/services/SettingsStore.hpp"

namespace sim {

Session::Session(const std::string& contentDir, uint64_t seed, const Profile& profile)
    : console_(std::make_unique<console::ScriptConsole>(log_, seed)) {
    console_->loadContent(contentDir);
    auto& store = console_->world().system<engine::SettingsStore>();
    for (const auto& [key, value] : profile) store.setInt(key, value);
    // Made after the profile is stored, because the recorder copies the store's values when
    // constructed.
    recorder_ = std::make_unique<replay::SessionRecorder>(console_->world(), seed, contentDir);
}

void Session::line(const std::string& text) {
    // Recorded first, so that input arising while it runs follows it.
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
