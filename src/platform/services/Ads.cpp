/*
 * Finds the world's advertisement service, falling back to LocalTestAds, and names show results.
 */
#include "platform/services/Ads.hpp"

#include "platform/scene/World.hpp"
#include "platform/services/LocalTestAds.hpp"

namespace engine {

AdsService& AdsService::of(World& world) {
    // The lookup matches the registered type exactly, so a service added under its own class is
    // missed.
    if (auto* s = world.findSystem<AdsService>()) return *s;
    return LocalTestAds::install(world);
}

const char* showResultName(ShowResult r) {
    switch (r) {
        case ShowResult::Finished:
            return "Finished";
        case ShowResult::Skipped:
            return "Skipped";
        case ShowResult::Failed:
            break;
    }
    return "Failed";
}

}  // namespace engine
