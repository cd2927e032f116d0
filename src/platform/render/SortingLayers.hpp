#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/System.hpp"

namespace engine {

class World;

// The sorting layers of the content, back to front. A sprite's layer index is its place here.
class SortingLayers : public System {
  public:
    explicit SortingLayers(World&) {}

    // False, changing nothing, for an empty list or a repeated name; `why` says which.
    bool setLayers(std::vector<std::string> names, std::string* why = nullptr);
    const std::vector<std::string>& layers() const { return names_; }
    // The index of the layer, or -1 for a name the content does not list.
    int find(std::string_view name) const;
    // Bumped by every setLayers, so cached indices know to look again.
    uint64_t version() const { return version_; }

  private:
    std::vector<std::string> names_{"Default"};
    uint64_t version_ = 1;
};

}  // namespace engine
