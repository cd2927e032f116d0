#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The collision layers by name and which pairs of them touch; every pair touches until told
// otherwise. A name the list lacks is "unlisted": it touches everything, itself included, so
// code that sets a layer the content never named loses no contact.
class LayerMatrix {
  public:
    static constexpr size_t kMaxLayers = 32;

    // False, changing nothing, for an empty list, a repeated or empty name or too many;
    // `why` says which. Every pair touches again afterwards.
    bool setLayers(std::vector<std::string> names, std::string* why = nullptr);
    const std::vector<std::string>& names() const { return names_; }
    // The index of the layer, or unlisted() for a name the list lacks.
    size_t find(std::string_view name) const;
    size_t unlisted() const { return names_.size(); }

    // False, changing nothing, when either name is unlisted.
    bool setIgnored(std::string_view a, std::string_view b, bool ignore);
    // By index as find() gives them.
    bool collide(size_t a, size_t b) const { return touches_[a] >> b & 1; }
    // Row a: bit b set when a and b touch; unlisted() has a row too.
    const std::vector<uint64_t>& rows() const { return touches_; }
    // Bumped by every change, so cached indices and pairs know to look again.
    uint64_t version() const { return version_; }

  private:
    std::vector<std::string> names_{"Default"};
    std::vector<uint64_t> touches_{~uint64_t(0), ~uint64_t(0)};
    uint64_t version_ = 1;
};

}  // namespace engine
