#pragma once

#include <map>
#include <string>

#include "platform/services/Ads.hpp"
#include "platform/services/NextFrameQueue.hpp"

namespace engine {

// Advertisements without a network: every placement is ready once initialised unless a test
// or script says otherwise, and a show ends, at the start of the next frame, with the outcome
// set (Finished until changed). A show that cannot start (not initialised, not ready, another
// one running) fails, also in the next frame.
class LocalTestAds : public AdsService {
    struct Key {};

  public:
    LocalTestAds(World& world, Key);
    // The world's local service, added under AdsService when there is none; the same one on
    // every call. Throws std::logic_error when another AdsService is installed.
    static LocalTestAds& install(World& world);

    void frameStart() override;

    void initialize(std::string gameId, bool testMode) override;
    bool isInitialized() const override { return initialized_; }
    bool isReady(std::string_view placement) const override;
    void show(std::string_view placement, Callback done) override;

    void setReady(std::string_view placement, bool ready);
    // The outcome of every later show, until changed.
    void setOutcome(ShowResult result) { outcome_ = result; }
    bool showing() const { return showing_; }
    const std::string& gameId() const { return gameId_; }
    bool testMode() const { return testMode_; }

  private:
    struct Pending {
        Callback done;
        ShowResult result;
        bool started;  // it ran, rather than being refused
    };

    World& world_;
    bool initialized_ = false;
    bool testMode_ = false;
    bool showing_ = false;
    std::string gameId_;
    std::map<std::string, bool, std::less<>> ready_;
    ShowResult outcome_ = ShowResult::Finished;
    NextFrameQueue<Pending> pending_;
};

}  // namespace engine
