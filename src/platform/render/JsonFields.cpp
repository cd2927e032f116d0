/*
 * Reads typed fields from one JSON object and turns a mismatch into a ContentError that names the
 * place. The typed readers fetch a value through require, check its JSON type, then convert it;
 * fail builds the location from prefix_ and the key. object makes a child reader with a longer
 * prefix, so nested errors show the whole path.
 */
#include "platform/render/JsonFields.hpp"

#include <algorithm>

#include "platform/content/ContentError.hpp"
#include "platform/content/JsonFile.hpp"

namespace engine {

std::string describeJson(const nlohmann::json& v) {
    switch (v.type()) {
        case nlohmann::json::value_t::null:
            return "null";
        case nlohmann::json::value_t::object:
            return "an object";
        case nlohmann::json::value_t::array:
            return "an array";
        case nlohmann::json::value_t::string:
            return "a string";
        case nlohmann::json::value_t::boolean:
            return "a boolean";
        case nlohmann::json::value_t::number_float:
            return "a fractional number";
        // Signed and unsigned integers land here; binary and discarded values are the unreadable
        // ones.
        default:
            return v.is_number() ? "a number" : "an unreadable value";
    }
}

// Only a reference to value is kept, so the JSON document must outlive this reader and those made
// from it by object.
JsonFields::JsonFields(const nlohmann::json& value, std::string file, std::string prefix,
                       std::string objectPath)
    : value_(value),
      file_(std::move(file)),
      prefix_(std::move(prefix)),
      objectPath_(std::move(objectPath)) {
    // The strings have been moved into the members by now, so the error must use file_ and not
    // file.
    if (!value_.is_object())
        throw ContentError(file_, objectPath_, prefix_,
                           "expected an object, found " + describeJson(value_));
}

// Prefix "sprites/Goblin" and key "pivot" give "sprites/Goblin/pivot"; an empty key means the
// object itself.
std::string JsonFields::field(std::string_view key) const {
    if (prefix_.empty()) return std::string(key);
    if (key.empty()) return prefix_;
    return prefix_ + "/" + std::string(key);
}

void JsonFields::fail(std::string_view key, const std::string& why) const {
    throw ContentError(file_, objectPath_, field(key), why);
}

void JsonFields::allowOnly(std::initializer_list<std::string_view> keys) const {
    for (const auto& [key, _] : value_.items())
        if (std::find(keys.begin(), keys.end(), key) == keys.end()) {
            std::string known;
            for (auto k : keys) known += (known.empty() ? "" : ", ") + std::string(k);
            fail(key, "unknown key (expected one of: " + known + ")");
        }
}

// A key holding JSON null counts as present: the result points at that null, and readers with a
// fallback then fail instead of using it.
const nlohmann::json* JsonFields::find(std::string_view key) const {
    auto it = value_.find(key);
    return it == value_.end() ? nullptr : &*it;
}

// No return is needed after fail, which is declared noreturn.
const nlohmann::json& JsonFields::require(std::string_view key) const {
    if (auto* v = find(key)) return *v;
    fail(key, "missing");
}

std::string JsonFields::string(std::string_view key) const {
    const auto& v = require(key);
    if (!v.is_string()) fail(key, "expected a string, found " + describeJson(v));
    return v.get<std::string>();
}

std::optional<std::string> JsonFields::optionalString(std::string_view key) const {
    if (!has(key)) return std::nullopt;
    return string(key);
}

float JsonFields::number(std::string_view key) const {
    const auto& v = require(key);
    if (!v.is_number()) fail(key, "expected a number, found " + describeJson(v));
    // An integer such as 2 has passed the type check too; an empty result from floatOf is reported
    // with the accepted range.
    const auto f = jsonfile::floatOf(v);
    if (!f)
        fail(key, std::string("expected a number ") + jsonfile::kFloatRange + ", found " +
                      jsonfile::excerpt(v));
    return *f;
}

float JsonFields::number(std::string_view key, float fallback) const {
    return has(key) ? number(key) : fallback;
}

int JsonFields::integer(std::string_view key) const {
    const auto& v = require(key);
    // A number written 3.0 is parsed as floating point and refused here, even though its value is
    // whole.
    if (!v.is_number_integer()) fail(key, "expected an integer, found " + describeJson(v));
    const auto i = jsonfile::intOf(v);
    if (!i)
        fail(key, std::string("expected an integer ") + jsonfile::kIntRange + ", found " +
                      jsonfile::excerpt(v));
    return *i;
}

bool JsonFields::boolean(std::string_view key, bool fallback) const {
    if (!has(key)) return fallback;
    const auto& v = require(key);
    if (!v.is_boolean()) fail(key, "expected true or false, found " + describeJson(v));
    return v.get<bool>();
}

JsonFields JsonFields::object(std::string_view key) const {
    return JsonFields(require(key), file_, field(key), objectPath_);
}

// The result is a reference, so the empty array has to be static to outlive the call. allowMissing
// excuses an absent key only; a value of another type still throws.
const nlohmann::json& JsonFields::array(std::string_view key, bool allowMissing) const {
    static const nlohmann::json kEmpty = nlohmann::json::array();
    if (allowMissing && !has(key)) return kEmpty;
    const auto& v = require(key);
    if (!v.is_array()) fail(key, "expected an array, found " + describeJson(v));
    return v;
}

}  // namespace engine
