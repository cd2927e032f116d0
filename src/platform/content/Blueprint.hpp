#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/math/Vec.hpp"
#include "platform/reflect/Value.hpp"
#include "platform/scene/Component.hpp"  // Value copies Refs: their targets must be complete

namespace engine {

class Object;
class Template;
struct FieldInfo;
struct TypeInfo;

// Content read and checked once, ready to be built any number of times: a scene file or a
// template file. Everything but references is converted already; references are paths that
// resolve once the whole tree exists.

// "PATH" or "PATH:Type": an object, or a component on it.
struct RefPlan {
    std::string text;                   // as written, for errors
    std::vector<std::string> segments;  // the path split at '/'
    bool component = false;             // false: the object itself
    const TypeInfo* named = nullptr;    // ":Type" given
    std::string targetName;             // the field's class, for errors
    bool (*accepts)(const Object*) = nullptr;
};

struct ValuePlan {
    Value ready;                   // the value, when it holds no reference
    std::shared_ptr<RefPlan> ref;  // a reference
    bool list = false;             // a list whose items hold references
    std::vector<ValuePlan> items;
};

struct FieldPlan {
    const FieldInfo* field = nullptr;
    std::string label;  // "Type.field"
    ValuePlan value;
};

struct ComponentPlan {
    const TypeInfo* type = nullptr;
    bool enabled = true;
    std::vector<FieldPlan> fields;
};

struct ObjectPlan {
    std::string path;                      // from the file's root, for errors
    const Template* instanceOf = nullptr;  // {"template": NAME}
    std::optional<std::string> name, tag;  // a plain object always has a name
    std::optional<bool> active;
    std::optional<Vec3> position, scale;
    std::optional<float> rotation;
    std::vector<ComponentPlan> components;
    std::vector<ObjectPlan> children;
};

struct Blueprint {
    std::string file;  // relative to the content folder
    std::vector<ObjectPlan> roots;
};

}  // namespace engine
