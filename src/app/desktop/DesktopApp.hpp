#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

namespace desktop {

struct DesktopOptions {
    std::string contentDir;
    std::string dataDir;  // the settings store's folder; empty: kept in memory
    uint64_t seed = 1;
    long long frames = 0;    // closes after this many frames; 0: when the player closes it
    std::string screenshot;  // a PNG of the last frame, written as the window closes
    // The session's replay, saved on F5 and when the window closes; empty: last-session.hhr
    // in the data folder.
    std::string replay;
};

// The game in an SDL2 window: GL ES 2 drawing letterboxed to 16:9, mouse and touch as the
// pointer, SDL audio (silence without a device), the real-time frame loop with the
// Application's frame cap, until the window closes or the game quits.
class DesktopApp {
  public:
    enum Status { kClosed = 0, kFailed = 1, kContentError = 2, kNoWindow = 3 };

    explicit DesktopApp(DesktopOptions options) : options_(std::move(options)) {}

    // Diagnostics (DebugLog) go to out, problems to err.
    Status run(std::ostream& out, std::ostream& err);

  private:
    DesktopOptions options_;
};

}  // namespace desktop
