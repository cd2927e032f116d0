#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/scene/System.hpp"

namespace engine {

class World;

enum class ShowResult { Finished, Skipped, Failed };

// Rewarded advertisements. The result always arrives in a later frame, never inside show().
// The game id is a setting of the build, handed over by the app.
class AdsService : public System {
  public:
    using Callback = std::function<void(ShowResult)>;

    virtual void initialize(std::string gameId, bool testMode) = 0;
    virtual bool isInitialized() const = 0;
    virtual bool isReady(std::string_view placement) const = 0;
    virtual void show(std::string_view placement, Callback done) = 0;

    // The world's service: the one the app added under AdsService, else a LocalTestAds.
    static AdsService& of(World& world);
};

const char* showResultName(ShowResult r);

}  // namespace engine
