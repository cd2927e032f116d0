/*
 * Lets an animation event renew the contacts of all colliders on one object, with a tag filter
 * deciding which of the touched colliders count.
 */
#include "platform/physics/ContactRenewer.hpp"

#include <algorithm>

#include "platform/physics/Collider2D.hpp"
#include "platform/physics/Physics2D.hpp"
#include "platform/reflect/Registry.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/World.hpp"

namespace engine {

[[maybe_unused]] static const bool kRegistered =
    define<ContactRenewer>("ContactRenewer")
        .field("tags", &ContactRenewer::tags)
        .op("RenewContacts", &ContactRenewer::RenewContacts);

void ContactRenewer::RenewContacts() {
    auto& physics = world().system<Physics2D>();
    // The filter tests the other object's tag, never this one's; one match in `tags` is enough.
    const auto struck = [this](const Collider2D& other) {
        return tags.empty() ||
               std::find(tags.begin(), tags.end(), other.gameObject().tag()) != tags.end();
    };
    for (Collider2D* c : gameObject().getComponents<Collider2D>())
        physics.renewContacts(*c, struck);
}

}  // namespace engine
