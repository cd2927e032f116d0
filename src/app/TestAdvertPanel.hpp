#pragma once

#include <cstdint>
#include <functional>

#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/services/Ads.hpp"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace app {

// The local test advert on screen: it plays for `seconds` of real time with the game paused
// under it, counting down, and ends Finished when it has played out or Skipped when the player
// skips it. The answer goes to the advert service, once.
class TestAdvertPanel : public engine::Component {
  public:
    float seconds = 5;
    engine::Ref<engine::Text> countdown;  // "Ends in N s"
    engine::Ref<engine::Image> progress;  // a filled image, full when played out

    // Starts playing; the game's time scale is 0 until the advert ends.
    void play(std::function<void(engine::ShowResult)> answer);
    void Skip();

    void tick() override;
    // Gone before it ended (a scene load): the player did not watch it.
    void onDestroy() override;

  private:
    void end(engine::ShowResult result);   // and closes the panel
    void stop(engine::ShowResult result);  // answers and lets the game go on
    void show();

    std::function<void(engine::ShowResult)> answer_;
    double played_ = 0;  // real seconds
    uint64_t openedFrame_ = 0;
    double scaleBefore_ = 1;
};

}  // namespace app
