#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/content/Asset.hpp"

namespace engine {

// Every asset of the loaded content, by name. Names are unique per asset class.
class AssetLibrary {
  public:
    // False when an asset of the same class already has that name.
    bool add(std::unique_ptr<Asset> asset);
    // An asset of that name that `accepts` (a class test) takes, or null.
    const Asset* find(std::string_view name, bool (*accepts)(const Object*)) const;
    template <class T>
    const T* find(std::string_view name) const {
        return static_cast<const T*>(
            find(name, [](const Object* o) { return dynamic_cast<const T*>(o) != nullptr; }));
    }
    template <class T>
    std::vector<const T*> all() const {
        std::vector<const T*> out;
        for (auto& a : order_)
            if (auto* t = dynamic_cast<const T*>(a.get())) out.push_back(t);
        return out;
    }
    size_t size() const { return order_.size(); }

  private:
    std::vector<std::unique_ptr<Asset>> order_;
    std::unordered_multimap<std::string, const Asset*> byName_;
};

}  // namespace engine
