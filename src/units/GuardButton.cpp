/*
 * Registers the troop button's data under the names by which reflection reaches it.
 */
#include "units/GuardButton.hpp"

#include "platform/reflect/Registry.hpp"

namespace hillhold {

using B = GuardButton;

// "Price" and "price" reach the same float, one directly and one through the accessors; "guardID"
// and "guard" have no setter here.
[[maybe_unused]] static const bool kRegistered =
    engine::define<B>("GuardButton")
        .field("Guard", &B::Guard)
        .field("Price", &B::Price)
        .field("GuardID", &B::GuardID)
        .property<float>(
            "price", [](const B& b) { return b.price(); }, [](B& b, float p) { b.setPrice(p); })
        .property<engine::Ref<engine::GameObject>>("guardID",
                                                   [](const B& b) { return b.guardID(); })
        .property<const engine::Template*>("guard", [](const B& b) { return b.guard(); });

}  // namespace hillhold
