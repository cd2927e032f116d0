#pragma once

#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Reads the fields of one JSON object of an asset file. Every fault throws
// ContentError(file, objectPath, "PREFIX/FIELD", why), so each loader states only what it
// expects. Used by the sprite and animator loaders.
class JsonFields {
  public:
    // Throws when `value` is not an object; `prefix` names it ("sprites/Goblin").
    JsonFields(const nlohmann::json& value, std::string file, std::string prefix,
               std::string objectPath = "");

    const nlohmann::json& json() const { return value_; }
    const std::string& file() const { return file_; }
    const std::string& prefix() const { return prefix_; }
    // "PREFIX/key", or key alone at the top of a file.
    std::string field(std::string_view key) const;
    [[noreturn]] void fail(std::string_view key, const std::string& why) const;

    // Any key outside the list is an error, so a misspelt one does not pass unnoticed.
    void allowOnly(std::initializer_list<std::string_view> keys) const;
    bool has(std::string_view key) const { return value_.contains(key); }
    const nlohmann::json* find(std::string_view key) const;

    std::string string(std::string_view key) const;
    std::optional<std::string> optionalString(std::string_view key) const;
    float number(std::string_view key) const;
    float number(std::string_view key, float fallback) const;
    int integer(std::string_view key) const;
    bool boolean(std::string_view key, bool fallback) const;
    // A nested object; throws when missing or not an object.
    JsonFields object(std::string_view key) const;
    // An array, or throws; `allowMissing` gives an empty one for an absent key.
    const nlohmann::json& array(std::string_view key, bool allowMissing = false) const;

  private:
    const nlohmann::json& require(std::string_view key) const;
    const nlohmann::json& value_;
    std::string file_, prefix_, objectPath_;
};

// How the loaders describe a JSON value they did not expect: "a string", "an array"...
std::string describeJson(const nlohmann::json& v);

}  // namespace engine
