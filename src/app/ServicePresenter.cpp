/*
 * Turns requests from the local test ad service and store into panels built from content
 * templates. install() hooks the world's presenter to both services; a request then goes through
 * open(), which finds the template by name, instantiates it and hands back the panel on its root.
 * The panel takes over the answer callback; when open() gives null, the presenter answers at once
 * itself, so the request is not left hanging.
 */
#include "app/ServicePresenter.hpp"

#include <string>

#include "app/StoreDialogPanel.hpp"
#include "app/TestAdvertPanel.hpp"
#include "platform/content/ContentLibrary.hpp"
#include "platform/content/SceneManager.hpp"
#include "platform/debug/DebugLog.hpp"
#include "platform/scene/World.hpp"
#include "platform/services/LocalTestAds.hpp"
#include "platform/services/LocalTestStore.hpp"

namespace app {

ServicePresenter& ServicePresenter::install(engine::World& world) {
    auto& presenter = world.system<ServicePresenter>();
    engine::LocalTestAds::install(world).setPresenter(&presenter);
    engine::LocalTestStore::install(world).setPresenter(&presenter);
    return presenter;
}

template <class Panel>
Panel* ServicePresenter::open(const char* name) {
    // With no content loaded the library is null, which ends the same way as a missing template.
    const engine::ContentLibrary* content = world_.system<engine::SceneManager>().content();
    const engine::Template* t = content ? content->findTemplate(name) : nullptr;
    if (!t) {
        world_.system<engine::DebugLog>().write(std::string("test services: the content has no ") +
                                                name + " template");
        return nullptr;
    }
    engine::GameObject& root = world_.instantiate(*t, {0, 0, 0});
    if (auto* panel = root.getComponent<Panel>()) return panel;
    world_.system<engine::DebugLog>().write(std::string("test services: the ") + name +
                                            " template's root has no panel component");
    // The object is already in the world by now; left there, it would stay with no panel to close
    // it.
    world_.destroy(root);
    return nullptr;
}

// A missing panel ends at once as a service that cannot show: the advert fails, the purchase
// is cancelled; nothing is lost and the player can go on.
void ServicePresenter::presentAdvert(std::string_view,
                                     std::function<void(engine::ShowResult)> answer) {
    if (auto* panel = open<TestAdvertPanel>(kAdvertTemplate))
        panel->play(std::move(answer));
    else
        answer(engine::ShowResult::Failed);
}

void ServicePresenter::presentPurchase(const engine::Product& product,
                                       std::function<void(bool)> answer) {
    if (auto* panel = open<StoreDialogPanel>(kStoreTemplate))
        panel->ask(product, std::move(answer));
    else
        answer(false);
}

}  // namespace app
