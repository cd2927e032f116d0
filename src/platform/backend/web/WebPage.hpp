#pragma once

#include <functional>

namespace engine {

// The page around the game: whether the player can play it now (it is shown, and the screen
// is landscape; in portrait the page itself asks to turn the phone), and a call for the moment
// it is hidden (the tab switched, the phone locked, the tab closing).
class WebPage {
  public:
    explicit WebPage(std::function<void()> onHidden);
    ~WebPage();
    WebPage(const WebPage&) = delete;
    WebPage& operator=(const WebPage&) = delete;

    // Shown and landscape. False also for a portrait screen, so the game waits until it is turned.
    bool playable() const;

    // Milliseconds since the page's navigation began.
    static double sinceStart();
    // The browser test's page (window.hillholdTest), which a player's page never is, and the
    // speed it asks the game's clock to run at (1 when it does not).
    static bool isTestPage();
    static double testTimeScale();

  private:
    friend struct WebPageEvents;
    std::function<void()> onHidden_;
};

}  // namespace engine
