#include "platform/ui/BindingList.hpp"

#include "platform/scene/World.hpp"

namespace engine {

void BindingList::fire(World& world, const std::vector<std::string>& texts, const Value& value) {
    if (texts != source_ || parsed_.size() != texts.size()) {
        source_ = texts;
        parsed_.clear();
        for (const std::string& t : texts) parsed_.push_back(Binding::parse(t));
    }
    // A copy: a call may change the list, or fire it again.
    const std::vector<std::optional<Binding>> calls = parsed_;
    for (const auto& b : calls)
        if (b) b->fire(world, b->arg.empty() ? value : Value());
}

}  // namespace engine
