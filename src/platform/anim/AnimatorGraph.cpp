/*
 * Finds states and parameters by a linear search on their names, giving the index of the first
 * match, or -1, for use on the matching vector.
 */
#include "platform/anim/AnimatorGraph.hpp"

namespace engine {

namespace {
template <class Items>
int indexByName(const Items& items, std::string_view name) {
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].name == name) return static_cast<int>(i);
    return -1;
}
}  // namespace

int AnimatorGraph::findState(std::string_view name) const {
    return indexByName(states, name);
}

int AnimatorGraph::findParameter(std::string_view name) const {
    return indexByName(parameters, name);
}

}  // namespace engine
