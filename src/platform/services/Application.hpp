#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/scene/System.hpp"
#include "platform/services/UrlOpener.hpp"

namespace engine {

class World;

// What the game asks of the program around it: to quit, to cap the frame rate, to open one
// of the build's fixed web addresses. The app loop reads quitRequested() and
// targetFrameRate() each frame.
class Application : public System {
  public:
    explicit Application(World& world);
    ~Application() override;

    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    // False in the browser, where a page cannot close itself.
    bool canQuit() const { return canQuit_; }
    void setCanQuit(bool can) { canQuit_ = can; }

    // Frames per second the loop aims at; -1: as fast as the display allows.
    int targetFrameRate() const { return targetFrameRate_; }
    void setTargetFrameRate(int fps) { targetFrameRate_ = fps > 0 ? fps : -1; }

    // The named addresses of the build ("discord" -> "https://..."), set by the app at
    // start-up. Only http and https addresses are ever opened.
    void setAddresses(std::map<std::string, std::string, std::less<>> addresses);
    // Opens the address known by key. False, with lastError(), for an unknown key, an
    // address that is not http or https, or a failing opener; the game never passes an
    // address itself.
    bool openUrl(std::string_view key);
    const std::string& lastError() const { return lastError_; }

    // The system browser by default.
    void setUrlOpener(std::unique_ptr<UrlOpener> opener);

    // True for http:// and https:// addresses without spaces or control characters.
    static bool isWebAddress(std::string_view url);

  private:
    bool quitRequested_ = false;
#ifdef __EMSCRIPTEN__
    bool canQuit_ = false;
#else
    bool canQuit_ = true;
#endif
    int targetFrameRate_ = -1;
    std::map<std::string, std::string, std::less<>> addresses_;
    std::unique_ptr<UrlOpener> opener_;
    std::string lastError_;
};

}  // namespace engine
