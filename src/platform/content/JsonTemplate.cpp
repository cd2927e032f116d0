/*
 * Keeps a template's JSON until it is read into a blueprint, then builds objects from that
 * blueprint on each call. read must come before build, and it drops the JSON once the blueprint
 * exists.
 */
#include "platform/content/JsonTemplate.hpp"

#include "platform/content/BlueprintBuilder.hpp"
#include "platform/content/BlueprintReader.hpp"
#include "platform/content/ContentError.hpp"

namespace engine {

JsonTemplate::JsonTemplate(std::string name, std::string file, nlohmann::json doc)
    : Template(std::move(name)), file_(std::move(file)), doc_(std::move(doc)) {}

void JsonTemplate::read(const AssetLibrary& assets) {
    blueprint_ =
        std::make_unique<Blueprint>(BlueprintReader(file_, assets).readTemplate(doc_, name()));
    doc_ = nullptr;
}

GameObject& JsonTemplate::build(World& world, Transform* parent) const {
    if (!blueprint_) throw ContentError(file_, name(), "", "template used before it was read");
    if (building_) throw ContentError(file_, name(), "", "the template contains itself");
    struct Guard {
        bool& flag;
        ~Guard() { flag = false; }
    };
    // Set while the objects are made, so a nested build of this template stops at the check above.
    // The guard clears it on a throw as well.
    building_ = true;
    Guard guard{building_};
    BlueprintBuilder builder(world, *blueprint_);
    GameObject& root = builder.buildRoot(0, parent);
    builder.finish();
    return root;
}

}  // namespace engine
