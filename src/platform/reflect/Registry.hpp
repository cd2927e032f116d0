#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/reflect/FieldType.hpp"
#include "platform/scene/Component.hpp"

namespace engine {

class Component;
class GameObject;

struct FieldInfo {
    std::string name;
    FieldType type;
    std::function<Value(const Component&)> get;
    std::function<bool(Component&, const Value&)> set;  // false: the value has the wrong type
    // Content-time check of a value that fits the type; returns why it is wrong, or "".
    std::function<std::string(const Value&)> check;
};

// An operation that buttons, animation events, invokes and the console call by name.
struct OpInfo {
    std::string name;
    FieldType arg;  // Kind::None: no argument
    std::function<void(Component&, const Value&)> call;
};

struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::type_index baseType = typeid(void);  // a registered base whose fields are inherited
    std::function<std::unique_ptr<Component>()> create;
    uint8_t overriddenHooks = 0;  // Component::overriddenHooks<T>(): for a debug check
    std::vector<FieldInfo> fields;
    std::vector<OpInfo> ops;
    // Content-time check of the whole component once content has set its fields: why its
    // values cannot work together, or "". The loader refuses the content when it objects.
    std::function<std::string(const Component&)> validate;

    const FieldInfo* field(std::string_view n) const;
    const OpInfo* op(std::string_view n) const;
    const TypeInfo* base() const;
};

// Every component type, registered once by name. The loader, UI buttons, animation events
// and the script console all go through here.
class Registry {
  public:
    static Registry& instance();
    TypeInfo& add(std::string name, std::type_index type);
    const TypeInfo* find(std::string_view name) const;
    const TypeInfo* find(std::type_index type) const;
    const TypeInfo* of(const Component& c) const;
    std::vector<std::string> names() const;

  private:
    std::vector<std::unique_ptr<TypeInfo>> types_;
    std::unordered_map<std::string, TypeInfo*> byName_;
    std::unordered_map<std::type_index, TypeInfo*> byType_;
};

namespace detail {
template <class A>
struct ArgTraits {
    using Stored = std::decay_t<A>;
    static FieldType type() { return FieldTraits<Stored>::type(); }
    static bool read(const Value& v, Stored& out) { return FieldTraits<Stored>::set(out, v); }
    static Stored pass(Stored& s) { return s; }
};
template <>
struct ArgTraits<GameObject*> {
    using Stored = Ref<GameObject>;
    static FieldType type() { return {Kind::Object}; }
    static bool read(const Value& v, Stored& out) { return FieldTraits<Stored>::set(out, v); }
    static GameObject* pass(Stored& s) { return s.get(); }
};
}  // namespace detail

// Fluent registration: define<Enemy>("Enemy").field("moveSpeed", &Enemy::moveSpeed).op(...)
template <class T>
class TypeBuilder {
  public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <class C, class F>
    requires std::is_base_of_v<C, T> TypeBuilder& field(std::string name, F C::*member) {
        info_.fields.push_back({std::move(name),
                                FieldTraits<F>::type(),
                                [member](const Component& c) {
                                    return FieldTraits<F>::get(static_cast<const T&>(c).*member);
                                },
                                [member](Component& c, const Value& v) {
                                    return FieldTraits<F>::set(static_cast<T&>(c).*member, v);
                                },
                                {}});
        return *this;
    }
    // An enum field that content writes by name.
    template <class C, class F>
    requires std::is_base_of_v<C, T> && std::is_enum_v<F> TypeBuilder& field(
        std::string name, F C::*member, std::vector<std::string> names) {
        field(std::move(name), member);
        info_.fields.back().type.enumNames = std::move(names);
        return *this;
    }
    // A computed value; no setter makes it read-only.
    template <class F>
    TypeBuilder& property(std::string name, std::function<F(const T&)> get,
                          std::function<void(T&, F)> set = {}) {
        FieldInfo f{std::move(name),
                    FieldTraits<F>::type(),
                    [get](const Component& c) {
                        return FieldTraits<F>::get(get(static_cast<const T&>(c)));
                    },
                    {},
                    {}};
        if (set)
            f.set = [set](Component& c, const Value& v) {
                F x{};
                if (!FieldTraits<F>::set(x, v)) return false;
                set(static_cast<T&>(c), std::move(x));
                return true;
            };
        info_.fields.push_back(std::move(f));
        return *this;
    }
    template <class C>
    requires std::is_base_of_v<C, T> TypeBuilder& op(std::string name, void (C::*fn)()) {
        info_.ops.push_back({std::move(name), {}, [fn](Component& c, const Value&) {
                                 (static_cast<T&>(c).*fn)();
                             }});
        return *this;
    }
    template <class C, class A>
    requires std::is_base_of_v<C, T> TypeBuilder& op(std::string name, void (C::*fn)(A)) {
        using Arg = detail::ArgTraits<std::decay_t<A>>;
        info_.ops.push_back({std::move(name), Arg::type(), [fn](Component& c, const Value& v) {
                                 typename Arg::Stored s{};
                                 Arg::read(v, s);
                                 (static_cast<T&>(c).*fn)(Arg::pass(s));
                             }});
        return *this;
    }
    // Adds a content-time check to the field registered last.
    TypeBuilder& check(std::function<std::string(const Value&)> fn) {
        info_.fields.back().check = std::move(fn);
        return *this;
    }
    // A whole-component check run at content load; see TypeInfo::validate.
    template <class C>
    requires std::is_base_of_v<C, T> TypeBuilder& validate(std::string (C::*fn)() const) {
        info_.validate = [fn](const Component& c) { return (static_cast<const T&>(c).*fn)(); };
        return *this;
    }
    template <class B>
    requires std::is_base_of_v<B, T> TypeBuilder& base() {
        info_.baseType = typeid(B);
        return *this;
    }
    operator bool() const { return true; }

  private:
    TypeInfo& info_;
};

template <class T>
TypeBuilder<T> define(std::string name) {
    TypeInfo& info = Registry::instance().add(std::move(name), typeid(T));
    if constexpr (std::is_base_of_v<Component, T>)
        info.overriddenHooks = Component::overriddenHooks<T>();
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
        info.create = [] { return std::unique_ptr<Component>(new T()); };
    return TypeBuilder<T>(info);
}

// Calls a bound operation, converting the argument; false when the argument does not fit.
bool callOp(Component& target, const OpInfo& op, const Value& arg);

}  // namespace engine
