/*
 * Translates parsed JSON into plans without creating any object. readTemplate and readScene check
 * the outer shape and hand each root to readObject, which recurses through the children and passes
 * transforms and components to their own readers. Field values go through the FieldReader, whose
 * errors carry only a reason; they are caught here and thrown again with the file, object path and
 * field added. Templates and assets are looked up by name while reading, so they must already be
 * in the asset library.
 */
#include "platform/content/BlueprintReader.hpp"

#include <algorithm>
#include <span>
#include <string_view>

#include "platform/content/AssetLibrary.hpp"
#include "platform/content/ContentError.hpp"
#include "platform/content/JsonFile.hpp"
#include "platform/content/Template.hpp"
#include "platform/reflect/Registry.hpp"

namespace engine {

using nlohmann::json;

namespace {

using Keys = std::span<const std::string_view>;
constexpr std::string_view kObjectKeys[] = {"name",      "tag",        "active",
                                            "transform", "components", "children"};
// No "components" or "children": a placement can override the template's root but cannot add to
// it.
constexpr std::string_view kPlacementKeys[] = {"template", "name", "tag", "active", "transform"};
constexpr std::string_view kTransformKeys[] = {"position", "rotation", "scale"};

// The first key of j that is not among `known`, or null.
const char* unknownKey(const json& j, Keys known) {
    // The caller must have checked that j is an object, since key() throws for other kinds. The
    // returned pointer refers to a key inside j and is valid only as long as j is.
    for (auto it = j.begin(); it != j.end(); ++it)
        if (std::find(known.begin(), known.end(), it.key()) == known.end()) return it.key().c_str();
    return nullptr;
}

std::string child(const std::string& path, const std::string& name) {
    // A root has no parent path, so it gets "Ship" and not "/Ship"; its child becomes "Ship/Gun".
    return path.empty() ? name : path + "/" + name;
}

}  // namespace

BlueprintReader::BlueprintReader(std::string file, const AssetLibrary& assets)
    : file_(std::move(file)), assets_(assets), fields_(assets) {}

void BlueprintReader::fail(const std::string& path, const std::string& field,
                           const std::string& why) const {
    throw ContentError(file_, path, field, why);
}

Blueprint BlueprintReader::readTemplate(const json& doc, const std::string& name) const {
    if (!doc.is_object()) fail("", "", "a template file holds one object");
    // Checked here because readObject would accept a placement as a root.
    if (doc.contains("template")) fail(name, "template", "a template's root cannot be a template");
    // Copied because the document is const and a missing name has to be filled in before
    // readObject, which demands one. A name that is present but empty is still refused there.
    json root = doc;
    if (!root.contains("name")) root["name"] = name;
    Blueprint bp{file_, {}};
    bp.roots.push_back(readObject(root, ""));
    return bp;
}

Blueprint BlueprintReader::readScene(const json& doc) const {
    if (!doc.is_object()) fail("", "", "a scene file holds {\"objects\": [...]}");
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (it.key() != "objects") fail("", it.key(), "unknown key");
    Blueprint bp{file_, {}};
    // A scene without "objects" is valid and gives a blueprint with no roots.
    if (!doc.contains("objects")) return bp;
    const json& objects = doc["objects"];
    if (!objects.is_array()) fail("", "objects", "expected a list of objects");
    for (const json& o : objects) bp.roots.push_back(readObject(o, ""));
    return bp;
}

ObjectPlan BlueprintReader::readObject(const json& j, const std::string& parentPath) const {
    if (!j.is_object())
        fail(parentPath, "children", "expected an object, got " + jsonfile::excerpt(j));
    ObjectPlan out;
    const bool placed = j.contains("template");
    if (placed) {
        const json& t = j["template"];
        if (!t.is_string()) fail(parentPath, "template", "expected a template name");
        // Only the name is looked up; the template's own plan need not have been read yet, so
        // templates can place each other whatever their reading order.
        out.instanceOf = assets_.find<Template>(t.get<std::string>());
        if (!out.instanceOf)
            fail(parentPath, "template", "no template named " + jsonfile::excerpt(t));
    }
    // Until the name is known, faults are reported against the parent's path, as this object has
    // none yet.
    if (j.contains("name")) {
        if (!j["name"].is_string() || j["name"].get<std::string>().empty())
            fail(parentPath, "name", "expected a non-empty string");
        out.name = j["name"].get<std::string>();
    } else if (!placed) {
        fail(parentPath, "name", "every object needs a name");
    }
    // An unnamed placement goes by its template's name. The template pointer is set in that case,
    // because an unnamed object that is not a placement has already failed.
    out.path = child(parentPath, out.name ? *out.name : out.instanceOf->name());
    // Done after the path is known so that the error can name the object, and before the optional
    // keys. A placement therefore never gets as far as the component and child lists below.
    if (const char* k = unknownKey(j, placed ? Keys(kPlacementKeys) : Keys(kObjectKeys)))
        fail(out.path, k,
             placed ? "a placed template takes only template, name, tag, active, transform"
                    : "unknown key");
    if (j.contains("tag")) {
        if (!j["tag"].is_string()) fail(out.path, "tag", "expected a string");
        out.tag = j["tag"].get<std::string>();
    }
    if (j.contains("active")) {
        if (!j["active"].is_boolean()) fail(out.path, "active", "expected true or false");
        out.active = j["active"].get<bool>();
    }
    if (j.contains("transform")) readTransform(j["transform"], out);
    if (j.contains("components")) {
        const json& list = j["components"];
        if (!list.is_array()) fail(out.path, "components", "expected a list");
        for (const json& c : list) out.components.push_back(readComponent(c, out.path));
    }
    if (j.contains("children")) {
        const json& list = j["children"];
        if (!list.is_array()) fail(out.path, "children", "expected a list");
        for (const json& c : list) out.children.push_back(readObject(c, out.path));
    }
    return out;
}

void BlueprintReader::readTransform(const json& j, ObjectPlan& out) const {
    const std::string& at = out.path;
    if (!j.is_object()) fail(at, "transform", "expected {position, rotation, scale}");
    if (const char* k = unknownKey(j, kTransformKeys))
        fail(at, std::string("transform.") + k, "unknown key");
    auto vec = [&](const char* key, float z) {
        try {
            FieldType type{Kind::Vec3};
            // The dereference relies on read() giving a Vec3 value for this kind or throwing.
            Vec3 v = *fields_.read(j[key], type).ready.get<Vec3>();
            // FieldReader fills a missing third number with 0, which suits a position but would
            // flatten a scale. A scale of [2, 3] is read as (2, 3, 0) and becomes (2, 3, 1) here.
            if (j[key].size() == 2) v.z = z;
            return v;
        } catch (const ContentError& e) {
            fail(at, std::string("transform.") + key, e.why());
        }
    };
    if (j.contains("position")) out.position = vec("position", 0);
    if (j.contains("scale")) out.scale = vec("scale", 1);
    if (j.contains("rotation")) {
        // Rotation is a single angle and not a vector.
        const auto degrees = jsonfile::floatOf(j["rotation"]);
        if (!degrees) fail(at, "transform.rotation", "expected degrees (a number)");
        out.rotation = *degrees;
    }
}

ComponentPlan BlueprintReader::readComponent(const json& j, const std::string& path) const {
    if (!j.is_object() || !j.contains("type") || !j["type"].is_string())
        fail(path, "components", "each component is {\"type\": NAME, fields...}");
    const std::string typeName = j["type"].get<std::string>();
    ComponentPlan out;
    out.type = Registry::instance().find(typeName);
    if (!out.type) fail(path, typeName, "unknown component type");
    // BlueprintBuilder::build calls create without testing it, so a type that lacks it has to be
    // stopped here.
    if (!out.type->create) fail(path, typeName, "this component type cannot be created");
    // nlohmann::json keeps object keys sorted by default, so the fields are planned, and later
    // set, in key order and not in the order of the file.
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        // Stored with the field as well, so a fault found while building is reported under the
        // same "Type.key" label as one found here.
        const std::string label = typeName + "." + key;
        if (key == "type") continue;
        if (key == "enabled") {
            if (!it->is_boolean()) fail(path, label, "expected true or false");
            out.enabled = it->get<bool>();
            continue;
        }
        const FieldInfo* field = out.type->field(key);
        if (!field) fail(path, label, "unknown field");
        // A field without a setter can't be written from content; finish() calls set without
        // testing it.
        if (!field->set) fail(path, label, "read-only field");
        try {
            out.fields.push_back({field, label, fields_.read(*it, field->type)});
        } catch (const ContentError& e) {
            fail(path, label, e.why());
        }
    }
    return out;
}

}  // namespace engine
