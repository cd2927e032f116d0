#pragma once

#include "platform/scene/System.hpp"
#include "platform/services/TestPresenter.hpp"

namespace engine {
class GameObject;
}

namespace app {

// Puts the local test services in front of a player: a show becomes the content's TestAdvert
// template, a purchase its StoreDialog template, and their buttons answer the service. The
// desktop and web apps install it; the console does not unless asked (`presenter on`), so its
// scripts keep their scripted outcomes.
class ServicePresenter : public engine::System,
                         public engine::AdPresenter,
                         public engine::StorePresenter {
  public:
    static constexpr const char* kAdvertTemplate = "TestAdvert";
    static constexpr const char* kStoreTemplate = "StoreDialog";

    explicit ServicePresenter(engine::World& world) : world_(world) {}
    // The world's presenter, made the presenter of its local ad service and store. It lives as
    // long as the world, as they do.
    static ServicePresenter& install(engine::World& world);

    void presentAdvert(std::string_view placement,
                       std::function<void(engine::ShowResult)> answer) override;
    void presentPurchase(const engine::Product& product,
                         std::function<void(bool confirmed)> answer) override;

  private:
    // The template made into a panel of the current scene; null, said in the log, when the
    // content lacks it or it lacks the panel's component.
    template <class Panel>
    Panel* open(const char* name);

    engine::World& world_;
};

}  // namespace app
