/*
 * Describes C++ field types at run time and moves their contents in and out of Value. Each
 * FieldTraits specialization offers type() for the description, get() to read a field and set() to
 * write it, with false meaning the value did not fit. References and assets travel as their base
 * class and are cast back on the way in, while lists hand each element to the traits of the
 * element type.
 */
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/reflect/Value.hpp"

namespace engine {

// Not one to one with what a Value holds: an Enum field travels as an int.
enum class Kind {
    None,
    Int,
    Float,
    Bool,
    String,
    Vec2,
    Vec3,
    Color,
    Object,
    Component,
    Asset,
    Enum,
    List
};

// What a field or an argument holds, so content and the console can convert text into it.
struct FieldType {
    FieldType() = default;
    // Not explicit, so the traits can return a braced list such as {Kind::Int}.
    FieldType(Kind k, std::string target = {}, bool (*acc)(const Object*) = nullptr)
        : kind(k), targetName(std::move(target)), accepts(acc) {}

    Kind kind = Kind::None;
    std::string targetName;                    // Component / Asset: the C++ class, for errors
    bool (*accepts)(const Object*) = nullptr;  // Component / Asset: is this the right class?
    std::vector<std::string> enumNames;        // Enum: the name of each value, from 0
    // Held by pointer because a FieldType cannot contain itself; copies of a description share it.
    std::shared_ptr<const FieldType> element;  // List
    std::string label() const;                 // "int", "list of Sprite", ...
};

// Declared without a body, so reflecting a field of an unsupported type fails to compile.
template <class T>
struct FieldTraits;

namespace detail {
template <class T>
bool isA(const Object* o) {
    // False for null. The function's address goes into FieldType::accepts, which lets code that
    // does not know T test for it.
    return dynamic_cast<const T*>(o) != nullptr;
}
// The readable class name, without namespaces, for error messages.
std::string className(const std::type_info& t);
template <class T>
struct Scalar {
    static Value get(const T& x) { return Value(x); }
    static bool set(T& x, const Value& v) {
        // Takes a value that already holds T and leaves x alone otherwise; a string field does not
        // accept an int.
        if (auto* p = v.get<T>()) {
            x = *p;
            return true;
        }
        return false;
    }
};
}  // namespace detail

template <>
struct FieldTraits<int> : detail::Scalar<int> {
    static FieldType type() { return {Kind::Int}; }
};
template <>
struct FieldTraits<bool> : detail::Scalar<bool> {
    static FieldType type() { return {Kind::Bool}; }
};
template <>
struct FieldTraits<std::string> : detail::Scalar<std::string> {
    static FieldType type() { return {Kind::String}; }
};
template <>
struct FieldTraits<Vec2> : detail::Scalar<Vec2> {
    static FieldType type() { return {Kind::Vec2}; }
};
template <>
struct FieldTraits<Vec3> : detail::Scalar<Vec3> {
    static FieldType type() { return {Kind::Vec3}; }
};
template <>
struct FieldTraits<Color> : detail::Scalar<Color> {
    static FieldType type() { return {Kind::Color}; }
};
template <>
struct FieldTraits<float> {
    static FieldType type() { return {Kind::Float}; }
    static Value get(float x) { return Value(x); }
    // Goes through toFloat instead of get<float>, so Value decides what may become a float.
    static bool set(float& x, const Value& v) { return v.toFloat(x); }
};
template <>
struct FieldTraits<Ref<GameObject>> {
    static FieldType type() { return {Kind::Object}; }
    static Value get(const Ref<GameObject>& r) { return Value(r); }
    static bool set(Ref<GameObject>& r, const Value& v) {
        // None clears the reference and counts as success. The comma assigns first and then
        // returns true.
        if (v.isNone()) return r = nullptr, true;
        if (auto* p = v.get<Ref<GameObject>>()) return r = *p, true;
        return false;
    }
};

// A reference to a component of class T (or a class derived from it).
template <class T>
requires std::is_base_of_v<Object, T> &&(!std::is_same_v<T, GameObject>)struct FieldTraits<Ref<T>> {
    static FieldType type() {
        return {Kind::Component, detail::className(typeid(T)), &detail::isA<T>};
    }
    // Stored as Ref<Component> whatever T is, so one kind of Value serves every component class.
    static Value get(const Ref<T>& r) { return Value(Ref<Component>(r.get())); }
    static bool set(Ref<T>& r, const Value& v) {
        if (v.isNone()) return r = nullptr, true;
        auto* p = v.get<Ref<Component>>();
        if (!p) return false;
        // Must come before the cast, which would give null for an empty reference and make it look
        // like a component of the wrong class.
        if (!p->get()) return r = nullptr, true;
        auto* t = dynamic_cast<T*>(p->get());
        if (!t) return false;
        r = t;
        return true;
    }
};

// An asset of class T, owned by the content library.
template <class T>
requires std::is_base_of_v<Asset, T>
struct FieldTraits<const T*> {
    static FieldType type() { return {Kind::Asset, detail::className(typeid(T)), &detail::isA<T>}; }
    static Value get(const T* a) { return Value(static_cast<const Asset*>(a)); }
    static bool set(const T*& a, const Value& v) {
        if (v.isNone()) return a = nullptr, true;
        auto* p = v.get<const Asset*>();
        if (!p) return false;
        // Two levels: p is null when the value holds no asset pointer at all, *p when it holds one
        // that is null. The second clears the field.
        if (!*p) return a = nullptr, true;
        auto* t = dynamic_cast<const T*>(*p);
        if (!t) return false;
        a = t;
        return true;
    }
};

template <class T>
requires std::is_enum_v<T>
struct FieldTraits<T> {
    // The enumNames list stays empty here because the type alone does not supply it; Rigidbody2D,
    // for one, passes the names of bodyType at registration.
    static FieldType type() { return {Kind::Enum, detail::className(typeid(T))}; }
    // BodyType::Kinematic reads as 1, and setting 1 gives it back.
    static Value get(T x) { return Value(static_cast<int>(x)); }
    static bool set(T& x, const Value& v) {
        auto* p = v.get<int>();
        if (!p) return false;
        x = static_cast<T>(*p);
        return true;
    }
};

template <class E>
struct FieldTraits<std::vector<E>> {
    static FieldType type() {
        FieldType t{Kind::List};
        // Recurses through E: a vector of vectors of int becomes a List of a List of Int.
        t.element = std::make_shared<FieldType>(FieldTraits<E>::type());
        return t;
    }
    static Value get(const std::vector<E>& xs) {
        ValueList out;
        out.reserve(xs.size());
        for (const auto& x : xs) out.push_back(FieldTraits<E>::get(x));
        return Value(std::move(out));
    }
    static bool set(std::vector<E>& xs, const Value& v) {
        auto* list = v.get<ValueList>();
        if (!list) return false;
        // Filled aside so that one bad entry leaves xs as it was: the list {1, "x"} for a vector
        // of int fails at index 1. An empty list succeeds and empties xs.
        std::vector<E> out(list->size());
        for (size_t i = 0; i < list->size(); ++i)
            if (!FieldTraits<E>::set(out[i], (*list)[i])) return false;
        xs = std::move(out);
        return true;
    }
};

}  // namespace engine
