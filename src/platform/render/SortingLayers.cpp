/*
 * Holds the ordered layer names and turns a name into its index; setLayers checks the whole list
 * before replacing the old one.
 */
#include "platform/render/SortingLayers.hpp"

#include <algorithm>

namespace engine {

bool SortingLayers::setLayers(std::vector<std::string> names, std::string* why) {
    if (names.empty()) {
        if (why) *why = "the list of sorting layers is empty";
        return false;
    }
    // std::find returns the end of the searched range, begin + i, when no earlier name matches;
    // for i = 0 that range is empty.
    for (size_t i = 0; i < names.size(); ++i)
        if (std::find(names.begin(), names.begin() + i, names[i]) != names.begin() + i) {
            if (why) *why = "sorting layer \"" + names[i] + "\" is listed twice";
            return false;
        }
    names_ = std::move(names);
    ++version_;
    return true;
}

int SortingLayers::find(std::string_view name) const {
    // A handful of layers: a scan beats hashing.
    for (size_t i = 0; i < names_.size(); ++i)
        if (names_[i] == name) return static_cast<int>(i);
    return -1;
}

}  // namespace engine
