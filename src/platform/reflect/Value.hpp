#pragma once

#include <string>
#include <variant>
#include <vector>

#include "platform/content/Asset.hpp"
#include "platform/math/Vec.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Ref.hpp"

namespace engine {

struct Value;
using ValueList = std::vector<Value>;

// A field or argument as content, buttons and the console see it.
struct Value {
    using Variant = std::variant<std::monostate, int, float, bool, std::string, Vec2, Vec3, Color,
                                 Ref<GameObject>, Ref<Component>, const Asset*, ValueList>;
    Variant v;

    Value() = default;
    template <class T>
    Value(T x) : v(std::move(x)) {}
    Value(double d) : v(static_cast<float>(d)) {}
    Value(const char* s) : v(std::string(s)) {}
    Value(GameObject* g) : v(Ref<GameObject>(g)) {}
    Value(Component* c) : v(Ref<Component>(c)) {}

    bool isNone() const { return std::holds_alternative<std::monostate>(v); }
    template <class T>
    const T* get() const {
        return std::get_if<T>(&v);
    }
    // Integers widen to floats; nothing else converts.
    bool toFloat(float& out) const;
};

// The console's text: integers in decimal, floats with up to 9 significant digits, booleans
// true/false, strings quoted, vectors "x y z", references as object paths or none, lists as
// their length, assets by name.
std::string formatValue(const Value& v);
std::string formatFloat(float f);

}  // namespace engine
