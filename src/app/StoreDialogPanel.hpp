#pragma once

#include <functional>

#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"

namespace engine {
class Text;
struct Product;
}  // namespace engine

namespace app {

// The local test store's dialogue on screen: the product's title and price, Confirm and
// Cancel. The answer goes to the store, once.
class StoreDialogPanel : public engine::Component {
  public:
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> price;

    void ask(const engine::Product& product, std::function<void(bool confirmed)> answer);
    void Confirm();
    void Cancel();

    // The back key cancels, before a window under the dialogue can take it.
    void tick() override;

    // Gone before the player answered (a scene load): nothing was bought.
    void onDestroy() override;

  private:
    void end(bool confirmed);

    std::function<void(bool)> answer_;
};

}  // namespace app
