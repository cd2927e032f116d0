#pragma once

#include <functional>
#include <span>
#include <string_view>

#include "app/console/Tokenizer.hpp"
#include "platform/reflect/FieldType.hpp"
#include "platform/reflect/Value.hpp"
#include "platform/scene/Component.hpp"  // Value needs the complete reference targets

namespace engine {
class World;
}

namespace console {

// An asset of the loaded content by name that `accepts` takes, or null.
using AssetFinder =
    std::function<const engine::Asset*(std::string_view, bool (*)(const engine::Object*))>;

// Turns the words of a value into a Value of a field's type: numbers, true/false, strings
// (quoted, or one bare word), several numbers for a vector or colour, `none`, object paths,
// PATH:Type or #Type for components, asset names, enum names or numbers.
class ValueReader {
  public:
    ValueReader(engine::World& world, AssetFinder assets)
        : world_(world), assets_(std::move(assets)) {}

    // Throws ScriptError when the words do not make one value of that type.
    engine::Value read(const engine::FieldType& type, std::span<const Token> words) const;

  private:
    engine::Value one(const engine::FieldType& type, const Token& word) const;
    engine::Value component(const engine::FieldType& type, const Token& word) const;

    engine::World& world_;
    AssetFinder assets_;
};

}  // namespace console
