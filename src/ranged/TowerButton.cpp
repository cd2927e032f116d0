/*
 * Makes the button's tower template and price known to the registry as plain fields, and again
 * through the accessors: TowerPrice can be read and written there, TowerObject only read.
 */
#include "ranged/TowerButton.hpp"

#include "platform/reflect/Registry.hpp"

namespace hillhold {

[[maybe_unused]] static const bool kRegistered =
    engine::define<TowerButton>("TowerButton")
        .field("towerObject", &TowerButton::towerObject)
        .field("towerPrice", &TowerButton::towerPrice)
        .property<float>(
            "TowerPrice", [](const TowerButton& b) { return b.TowerPrice(); },
            [](TowerButton& b, float price) { b.setTowerPrice(price); })
        .property<const engine::Template*>("TowerObject",
                                           [](const TowerButton& b) { return b.TowerObject(); });

}  // namespace hillhold
