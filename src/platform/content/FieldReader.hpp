#pragma once

#include <nlohmann/json.hpp>

#include "platform/content/Blueprint.hpp"

namespace engine {

class AssetLibrary;
struct FieldType;

// Reads a field's JSON value by the field's registered type (docs/content-format.md,
// "Field values"). Assets are looked up at once; references stay paths.
class FieldReader {
  public:
    explicit FieldReader(const AssetLibrary& assets) : assets_(assets) {}
    // Throws ContentError carrying only the reason; the caller adds file, path and field.
    ValuePlan read(const nlohmann::json& j, const FieldType& type) const;

  private:
    ValuePlan readList(const nlohmann::json& j, const FieldType& element) const;
    ValuePlan readReference(const nlohmann::json& j, const FieldType& type) const;
    Value readAsset(const nlohmann::json& j, const FieldType& type) const;
    const AssetLibrary& assets_;
};

}  // namespace engine
