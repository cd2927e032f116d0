/*
 * Stands in for an advertisement network by queueing each show's result and handing it out from
 * frameStart in a later frame. At most one show runs at a time: show() sets showing_, and the
 * frameStart that delivers that show's result clears it.
 */
#include "platform/services/LocalTestAds.hpp"

#include <utility>

#include "platform/scene/World.hpp"
#include "platform/services/LocalService.hpp"

namespace engine {

LocalTestAds::LocalTestAds(World& world, Key) : world_(world) {}

LocalTestAds& LocalTestAds::install(World& world) {
    return installLocalService<AdsService, LocalTestAds>(world, Key{});
}

void LocalTestAds::initialize(std::string gameId, bool testMode) {
    gameId_ = std::move(gameId);
    testMode_ = testMode;
    initialized_ = true;
}

bool LocalTestAds::isReady(std::string_view placement) const {
    if (!initialized_) return false;
    auto it = ready_.find(placement);
    // A placement never given to setReady counts as ready.
    return it == ready_.end() || it->second;
}

void LocalTestAds::setReady(std::string_view placement, bool ready) {
    auto it = ready_.find(placement);
    if (it == ready_.end())
        ready_.emplace(std::string(placement), ready);
    else
        it->second = ready;
}

void LocalTestAds::show(std::string_view placement, Callback done) {
    const bool start = !showing_ && isReady(placement);
    if (start) showing_ = true;
    if (start && presenter_) {
        std::weak_ptr<LocalTestAds*> service = self_;
        // Shared by all copies of the callback, so only the first answer is queued and a second
        // cannot end a later show.
        auto answered = std::make_shared<bool>(false);
        presenter_->presentAdvert(placement, [service, answered, done](ShowResult result) {
            auto self = service.lock();
            if (!self || std::exchange(*answered, true)) return;
            (*self)->pending_.push({done, result, true}, (*self)->world_.time().frameCount);
        });
        return;
    }
    pending_.push({std::move(done), start ? outcome_ : ShowResult::Failed, start},
                  world_.time().frameCount);
}

void LocalTestAds::frameStart() {
    for (auto& p : pending_.takeDue(world_.time().frameCount)) {
        // Cleared before the callback, so the callback can start another show. A refused show
        // leaves the flag of the running one alone.
        if (p.started) showing_ = false;
        if (p.done) p.done(p.result);
    }
}

}  // namespace engine
