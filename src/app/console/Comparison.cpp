/*
 * Turns a script's comparison sign into an operation and applies it to two engine values. Equality
 * accepts values of any type, while the ordering signs and ~= throw a ScriptError for types they
 * cannot handle. Before comparing, values are reduced to plain doubles where that is possible.
 */
#include "app/console/Comparison.hpp"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "app/console/ScriptError.hpp"
#include "platform/scene/Component.hpp"

namespace console {

using engine::Value;

namespace {

std::optional<double> number(const Value& v) {
    if (auto* i = v.get<int>()) return *i;
    if (auto* f = v.get<float>()) return *f;
    return std::nullopt;
}

// The components of a number, vector or colour, for ~=.
std::optional<std::vector<double>> components(const Value& v) {
    if (auto n = number(v)) return std::vector<double>{*n};
    if (auto* p = v.get<engine::Vec2>()) return std::vector<double>{p->x, p->y};
    if (auto* p = v.get<engine::Vec3>()) return std::vector<double>{p->x, p->y, p->z};
    if (auto* p = v.get<engine::Color>()) return std::vector<double>{p->r, p->g, p->b, p->a};
    return std::nullopt;
}

// Visits two values at once: different types are unequal, and lists must agree in length and then
// item by item, with nested lists handled by the same visitor.
struct Same {
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
        if constexpr (std::is_same_v<A, B>) {
            if constexpr (std::is_same_v<A, engine::ValueList>) {
                if (a.size() != b.size()) return false;
                for (size_t i = 0; i < a.size(); ++i)
                    if (!std::visit(Same{}, a[i].v, b[i].v)) return false;
                return true;
            } else if constexpr (std::is_same_v<A, std::monostate>) {
                return true;
            } else {
                return a == b;
            }
        } else {
            return false;
        }
    }
};

// none, or a reference whose target is gone.
bool noneLike(const Value& v) {
    if (auto* r = v.get<engine::Ref<engine::GameObject>>()) return !*r;
    if (auto* r = v.get<engine::Ref<engine::Component>>()) return !*r;
    if (auto* a = v.get<const engine::Asset*>()) return !*a;
    return v.isNone();
}

bool equal(const Value& a, const Value& b) {
    // Comes first so that a reference to a destroyed object equals none, and equals another dead
    // reference.
    if (noneLike(a) || noneLike(b)) return noneLike(a) == noneLike(b);
    // Two ints are compared as ints, because float cannot tell 16777217 from 16777216.
    if (a.get<int>() && b.get<int>()) return *a.get<int>() == *b.get<int>();
    auto x = number(a), y = number(b);
    // Reached when at least one side is a float, so both are compared at float precision.
    if (x && y) return static_cast<float>(*x) == static_cast<float>(*y);
    return std::visit(Same{}, a.v, b.v);
}

}  // namespace

Comparison Comparison::parse(std::string_view text) {
    static const std::pair<const char*, Op> kOps[] = {
        {"==", Op::Equal},  {"!=", Op::NotEqual},     {"<", Op::Less},  {"<=", Op::LessEqual},
        {">", Op::Greater}, {">=", Op::GreaterEqual}, {"~=", Op::Near},
    };
    for (auto& [name, op] : kOps)
        if (text == name) return Comparison(op);
    throw ScriptError("unknown comparison '" + std::string(text) + "' (== != < <= > >= ~=)");
}

bool Comparison::holds(const Value& actual, const Value& expected) const {
    switch (op_) {
        case Op::Equal:
            return equal(actual, expected);
        case Op::NotEqual:
            return !equal(actual, expected);
        case Op::Near: {
            auto a = components(actual), b = components(expected);
            if (!a || !b) throw ScriptError("~= compares numbers, vectors and colours");
            // A Vec2 against a Vec3 is simply not near, rather than an error.
            if (a->size() != b->size()) return false;
            for (size_t i = 0; i < a->size(); ++i)
                if (!(std::fabs((*a)[i] - (*b)[i]) <= kTolerance)) return false;
            return true;
        }
        default:
            break;
    }
    auto a = number(actual), b = number(expected);
    if (!a || !b) throw ScriptError("only numbers can be ordered");
    switch (op_) {
        case Op::Less:
            return *a < *b;
        case Op::LessEqual:
            return *a <= *b;
        case Op::Greater:
            return *a > *b;
        // Only >= is left here, as the first switch has already returned for ==, != and ~=.
        default:
            return *a >= *b;
    }
}

}  // namespace console
