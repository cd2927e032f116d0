#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "platform/content/Blueprint.hpp"
#include "platform/content/FieldReader.hpp"

namespace engine {

class AssetLibrary;

// Reads a scene or template file into a Blueprint, checking every object, component and
// field. Throws ContentError naming the file, the object path and the field.
class BlueprintReader {
  public:
    BlueprintReader(std::string file, const AssetLibrary& assets);

    // A template file: one root object, called `name` unless it names itself.
    Blueprint readTemplate(const nlohmann::json& doc, const std::string& name) const;
    // A scene file: {"objects": [...]}.
    Blueprint readScene(const nlohmann::json& doc) const;

  private:
    ObjectPlan readObject(const nlohmann::json& j, const std::string& path) const;
    void readTransform(const nlohmann::json& j, ObjectPlan& out) const;
    ComponentPlan readComponent(const nlohmann::json& j, const std::string& path) const;
    [[noreturn]] void fail(const std::string& path, const std::string& field,
                           const std::string& why) const;

    std::string file_;
    const AssetLibrary& assets_;
    FieldReader fields_;
};

}  // namespace engine
