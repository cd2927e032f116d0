#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/content/Blueprint.hpp"
#include "platform/content/Template.hpp"

namespace engine {

class AssetLibrary;

// A template read from a content file. Named first, read once every template has a name,
// so templates may place and name one another in any order.
class JsonTemplate : public Template {
  public:
    JsonTemplate(std::string name, std::string file, nlohmann::json doc);

    const std::string& file() const { return file_; }
    // Reads the file's object tree, looking its assets up in `assets`. Throws ContentError.
    void read(const AssetLibrary& assets);
    // Throws ContentError when the template ends up placing itself or a reference fails.
    GameObject& build(World& world, Transform* parent) const override;

  private:
    std::string file_;
    nlohmann::json doc_;
    std::unique_ptr<Blueprint> blueprint_;
    mutable bool building_ = false;  // catches a template that contains itself
};

}  // namespace engine
