#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/reflect/FieldType.hpp"
#include "platform/reflect/Value.hpp"

namespace engine {
class Animator;
class Component;
class GameObject;
class World;
}  // namespace engine

namespace console {

// Something a script reads or writes:
//   PATH:Type.field  #Type.field      a registered field (or `enabled`) of a component, or a
//                                     parameter of an Animator's graph
//   ...field.NAME...                  on through a field holding a component or object: a
//                                     field of that component, a property of that object,
//                                     `parent`, or a component type on the object
//   PATH.active .tag .name .position .localPosition .rotation .scale .activeInHierarchy
//        .parent .exists               of an object
//   Time.time .timeScale ...  Scene.active
// Resolved at once against the world; throws ScriptError when it names nothing.
class Reference {
  public:
    static Reference resolve(engine::World& world, std::string_view text);

    const engine::FieldType& type() const { return type_; }
    engine::Value get() const { return get_(); }
    bool writable() const { return static_cast<bool>(set_); }
    // Throws ScriptError when read-only or when the value does not fit.
    void set(const engine::Value& v) const;

  private:
    using Getter = std::function<engine::Value()>;
    using Setter = std::function<bool(const engine::Value&)>;
    Reference(std::string text, engine::FieldType type, Getter get, Setter set = {})
        : text_(std::move(text)),
          type_(std::move(type)),
          get_(std::move(get)),
          set_(std::move(set)) {}

    // A component or an object a chain of fields has reached.
    struct Target {
        engine::Component* component;
        engine::GameObject* object;
    };

    // TARGET.field, or TARGET.field.NAME... through fields holding components or objects.
    static Reference component(engine::World& world, std::string_view text, std::string_view target,
                               std::string_view field);
    static Target through(Target at, const std::string& walked, std::string_view name);
    static std::optional<Reference> componentMember(engine::Component& c, std::string text,
                                                    std::string_view field);
    static bool isObjectProperty(std::string_view prop);
    static std::optional<Reference> objectProperty(engine::GameObject& go, std::string text,
                                                   std::string_view prop);
    static Reference object(engine::World& world, std::string_view text, std::string_view path,
                            std::string_view prop);
    static Reference animatorParameter(engine::Animator& anim, std::string text,
                                       std::string_view name);
    static Reference time(engine::World& world, std::string_view text, std::string_view prop);
    static Reference scene(engine::World& world, std::string_view text, std::string_view prop);

    std::string text_;
    engine::FieldType type_;
    Getter get_;
    Setter set_;
};

}  // namespace console
