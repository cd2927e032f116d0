#pragma once

#include <memory>
#include <stdexcept>
#include <typeindex>

#include "platform/scene/World.hpp"

namespace engine {

// Installs Local as the world's Interface service, once; a later call returns the same one.
// Another implementation already installed is a wiring fault of the app.
template <class Interface, class Local, class... Args>
Local& installLocalService(World& world, Args&&... args) {
    if (auto* s = world.findSystem<Interface>()) {
        if (auto* local = dynamic_cast<Local*>(s)) return *local;
        throw std::logic_error("another implementation of this service is installed");
    }
    auto owned = std::make_unique<Local>(world, std::forward<Args>(args)...);
    Local& ref = *owned;
    world.addSystem(typeid(Interface), std::move(owned));
    return ref;
}

}  // namespace engine
