#pragma once

#include <string>
#include <vector>

#include "platform/scene/Component.hpp"

namespace engine {

// An operation for animation events: `RenewContacts` makes the object's colliders meet again
// what they touch (Physics2D::renewContacts), so a unit standing against another strikes at
// each swing of its animation, not only when they first met. `tags`: the tags of the objects
// it strikes; empty, everything it touches.
class ContactRenewer : public Component {
  public:
    std::vector<std::string> tags;

    void RenewContacts();
};

}  // namespace engine
