/*
 * Builds a replay as plain text while a session runs. The constructor writes the opening lines and
 * hooks the world's input. From then on pointer events and signals arrive through line(), and
 * frame times through frame(). Frames are only counted until something else has to be written, and
 * flushFrames() then puts the count in front of it, which keeps input and frames in their true
 * order. text() and save() read the recording without ending it.
 */
#include "app/replay/SessionRecorder.hpp"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "app/console/StateHash.hpp"
#include "platform/input/Input.hpp"
#include "platform/scene/World.hpp"
#include "platform/services/SettingsStore.hpp"

namespace replay {

namespace {

// Enough digits that the number reads back as the same float or double.
std::string exact(double x, int digits) {
    // The longest result, 17 digits with sign, point and exponent, takes 24 characters, so nothing
    // is cut off.
    char text[40];
    std::snprintf(text, sizeof text, "%.*g", digits, x);
    return text;
}

const char* kindWord(engine::PointerEvent::Kind kind) {
    switch (kind) {
        case engine::PointerEvent::Kind::Down:
            return "down";
        case engine::PointerEvent::Kind::Up:
            return "up";
        case engine::PointerEvent::Kind::Move:
            break;
    }
    return "move";
}

}  // namespace

SessionRecorder::SessionRecorder(engine::World& world, uint64_t seed, const std::string& contentDir)
    : world_(world) {
    text_ = std::string(kHeader) + "\n";
    if (!contentDir.empty()) text_ += "# content: " + contentDir + "\n";
    if (world.fixedStepLimit() > 0)
        text_ += kStepLimitLine + std::to_string(world.fixedStepLimit()) + "\n";
    text_ += "seed " + std::to_string(seed) + "\n";
    // The store is copied here, before any frame, so the values are those the session starts from.
    for (const auto& [key, value] : world.system<engine::SettingsStore>().values())
        text_ += "store set " + key + " " + std::to_string(value) + "\n";
    // Both listeners capture this, so the recorder must stay at its address and the destructor
    // must unhook them.
    world.system<engine::Input>().setListener([this](const engine::PointerEvent& e) {
        line(std::string("pointer ") + kindWord(e.kind) + " " + exact(e.position.x, 9) + " " +
             exact(e.position.y, 9));
    });
    // Esc and a lost focus pause a battle, so they are the session's input as much as a tap.
    world.system<engine::Input>().setSignalListener([this](engine::Input::Signal s) {
        line(s == engine::Input::Signal::Back ? "window back" : "window blur");
    });
}

// The world has to outlive the recorder, since it is used here to remove the callbacks.
SessionRecorder::~SessionRecorder() {
    world_.system<engine::Input>().setListener(nullptr);
    world_.system<engine::Input>().setSignalListener(nullptr);
}

void SessionRecorder::flushFrames() {
    if (pendingFrames_ == 0) return;
    text_ += "frames " + std::to_string(pendingFrames_) + "\n";
    pendingFrames_ = 0;
}

void SessionRecorder::frame(double dt) {
    // A new frame time closes the count under the old one. Two frames of 0.5 and one of 0.25 give
    // "dt 0.5", "frames 2", "dt 0.25", with one frame pending. dt_ starts at 0, so the first
    // nonzero time is written out.
    if (dt != dt_) {
        flushFrames();
        text_ += "dt " + exact(dt, 17) + "\n";
        dt_ = dt;
    }
    ++pendingFrames_;
}

void SessionRecorder::line(const std::string& text) {
    flushFrames();
    text_ += text + "\n";
}

std::string SessionRecorder::text() const {
    std::string out = text_;
    // The pending count is added to the copy only; text_ stays as it is and later frames join the
    // same count.
    if (pendingFrames_ > 0) out += "frames " + std::to_string(pendingFrames_) + "\n";
    return out;
}

bool SessionRecorder::save(const std::string& file, std::string& problem) const {
    const std::filesystem::path path(file);
    std::error_code ignored;  // a folder that cannot be made shows up as a failed open
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ignored);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    console::StateHash h;
    h.addWorld(world_);
    out << text() << kEndLine << world_.time().frameCount << " hash " << h.hex() << "\n";
    // Closing pushes out buffered data, so a write that fails late still shows in the stream's
    // state below.
    out.close();
    if (out) return true;
    problem = "cannot write the replay " + file;
    return false;
}

}  // namespace replay
