/*
 * Keeps the layer names and one row of touch bits per layer, plus a last row for unlisted names.
 * Both setters check their input before the first write, so a refusal leaves names, rows and
 * version as they were.
 */
#include "platform/physics/LayerMatrix.hpp"

#include <algorithm>
#include <set>

namespace engine {

bool LayerMatrix::setLayers(std::vector<std::string> names, std::string* why) {
    auto refuse = [&](std::string text) {
        if (why) *why = std::move(text);
        return false;
    };
    if (names.empty()) return refuse("the list of physics layers is empty");
    if (names.size() > kMaxLayers)
        return refuse("at most " + std::to_string(kMaxLayers) + " physics layers, got " +
                      std::to_string(names.size()));
    std::set<std::string_view> seen;
    for (const std::string& n : names) {
        if (n.empty()) return refuse("a physics layer needs a name");
        if (!seen.insert(n).second) return refuse("physics layer \"" + n + "\" is listed twice");
    }
    names_ = std::move(names);
    // One row more than there are names, since find gives names_.size() for a name not found and
    // that index must have a row.
    touches_.assign(names_.size() + 1, ~uint64_t(0));
    ++version_;
    return true;
}

size_t LayerMatrix::find(std::string_view name) const {
    return size_t(std::find(names_.begin(), names_.end(), name) - names_.begin());
}

bool LayerMatrix::setIgnored(std::string_view a, std::string_view b, bool ignore) {
    const size_t i = find(a), j = find(b);
    if (i == unlisted() || j == unlisted()) return false;
    // Each pair is stored twice: ignoring layers 0 and 2 clears bit 2 of row 0 and bit 0 of row 2.
    auto set = [&](size_t row, size_t bit) {
        if (ignore)
            touches_[row] &= ~(uint64_t(1) << bit);
        else
            touches_[row] |= uint64_t(1) << bit;
    };
    set(i, j);
    set(j, i);
    ++version_;
    return true;
}

}  // namespace engine
