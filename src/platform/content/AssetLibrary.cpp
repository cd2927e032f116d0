/*
 * Owns assets in the order they were added and finds them through a name index that may hold
 * several classes under one name.
 */
#include "platform/content/AssetLibrary.hpp"

#include <typeinfo>

namespace engine {

bool AssetLibrary::add(std::unique_ptr<Asset> asset) {
    auto [lo, hi] = byName_.equal_range(asset->name());
    for (auto it = lo; it != hi; ++it) {
        const Asset& have = *it->second;
        const Asset& add = *asset;
        // Compares exact classes, so a derived asset may share its base's name.
        if (typeid(have) == typeid(add)) return false;
    }
    // The index takes the raw pointer first, because the move below empties asset.
    byName_.emplace(asset->name(), asset.get());
    order_.push_back(std::move(asset));
    return true;
}

const Asset* AssetLibrary::find(std::string_view name, bool (*accepts)(const Object*)) const {
    auto [lo, hi] = byName_.equal_range(std::string(name));
    for (auto it = lo; it != hi; ++it)
        if (!accepts || accepts(it->second)) return it->second;
    return nullptr;
}

}  // namespace engine
