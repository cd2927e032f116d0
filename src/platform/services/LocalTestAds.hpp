#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/services/Ads.hpp"
#include "platform/services/NextFrameQueue.hpp"
#include "platform/services/TestPresenter.hpp"

namespace engine {

// Advertisements without a network: every placement is ready once initialised unless a test
// or script says otherwise, and a show ends, at the start of the next frame, with the outcome
// set (Finished until changed). A show that cannot start (not initialised, not ready, another
// one running) fails, also in the next frame. With a presenter (the desktop and web apps
// install one) a show that starts is put in front of the player instead, and ends with the
// player's answer rather than the outcome set.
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
    // Not owned; it must outlive the shows it is given, or be unset first. Null: none.
    void setPresenter(AdPresenter* presenter) { presenter_ = presenter; }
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
    AdPresenter* presenter_ = nullptr;
    // The presenter's answers hold it weakly, so an answer after the service is gone is void.
    std::shared_ptr<LocalTestAds*> self_ = std::make_shared<LocalTestAds*>(this);
};

}  // namespace engine
