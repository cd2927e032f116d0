/*
 * Binds script text such as PATH:Type.field to a Reference, which carries a type, a getter and, if
 * writable, a setter. resolve() picks the form by its punctuation and hands over to time(),
 * scene(), object() or component(). The last of these walks a dotted chain with through() before
 * binding its final name. Closures on components and objects hold an engine::Ref and test it on
 * each use, because the target may be gone by then. Those for Time, Scene and `exists` point
 * straight into the World, so such a Reference must not outlive it.
 */
#include "app/console/Reference.hpp"

#include <optional>
#include <vector>

#include "app/console/Lookup.hpp"
#include "app/console/Number.hpp"
#include "app/console/ScriptConsole.hpp"
#include "app/console/ScriptError.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/reflect/Registry.hpp"
#include "platform/scene/World.hpp"

namespace console {

using engine::FieldType;
using engine::Kind;
using engine::Value;

namespace {

// Floats take integers too, as content does.
bool readFloat(const Value& v, double& out) {
    float f = 0;
    // The value passes through a float even though the result is a double, so 0.01 arrives as
    // about 0.00999999978. The bounds in time() have to allow for that. On failure the output is
    // left untouched.
    if (!v.toFloat(f)) return false;
    out = f;
    return true;
}

// Takes only a value that already holds exactly T, with no conversion. On a mismatch the output
// keeps its old value.
template <class T>
bool readAs(const Value& v, T& out) {
    auto* p = v.get<T>();
    if (p) out = *p;
    return p != nullptr;
}

}  // namespace

Reference Reference::resolve(engine::World& world, std::string_view text) {
    const auto firstDot = text.find('.');
    // These two prefixes are tested before anything else, so "Time.active" is looked up on the
    // clock even if an object at the scene root is called Time.
    if (text.starts_with("Time.")) return time(world, text, text.substr(5));
    if (text.starts_with("Scene.")) return scene(world, text, text.substr(6));
    if (text.starts_with('#')) {
        // The first dot ends the type name and the rest may be a chain: "#Door.target.name" gives
        // "#Door" and "target.name".
        if (firstDot == std::string_view::npos) throw ScriptError("expected #Type.field");
        return component(world, text, text.substr(0, firstDot), text.substr(firstDot + 1));
    }
    // The last colon and then the first dot after it are used, so dots in object names do no harm:
    // "a.b:Door.target.name" splits into "a.b:Door" and "target.name".
    if (const auto colon = text.rfind(':'); colon != std::string_view::npos) {
        const auto dot = text.find('.', colon);
        if (dot == std::string_view::npos) throw ScriptError("expected PATH:Type.field");
        return component(world, text, text.substr(0, dot), text.substr(dot + 1));
    }
    // Without a colon the last dot splits, so "Room.1/Lamp.active" means property `active` of
    // "Room.1/Lamp". Chains are therefore not possible in this form.
    const auto dot = text.rfind('.');
    if (dot == std::string_view::npos)
        throw ScriptError("expected PATH.property, PATH:Type.field or #Type.field, got '" +
                          std::string(text) + "'");
    return object(world, text, text.substr(0, dot), text.substr(dot + 1));
}

void Reference::set(const Value& v) const {
    if (!set_) throw ScriptError(text_ + " is read-only");
    // A setter returns false both for a value of the wrong kind and for a target that no longer
    // exists, so this message covers the two cases. Setters with range limits throw their own
    // error instead.
    if (!set_(v)) throw ScriptError("wrong value for " + text_ + ", expected " + type_.label());
}

Reference Reference::component(engine::World& world, std::string_view text, std::string_view target,
                               std::string_view field) {
    // One of the two pointers is set and the other null, here and in what through() returns. The
    // chain is followed once, now: the Reference stays bound to what was reached even if a field
    // along the way later points elsewhere.
    Target at{&Lookup::component(world, target), nullptr};
    std::string walked(target);
    // Every step but the last leads to a component or an object.
    for (auto dot = field.find('.'); dot != std::string_view::npos; dot = field.find('.')) {
        // For "target.parent.name" this runs for `target` and `parent` and leaves `name` for the
        // lookups below. `walked` grows with each step, for the error messages and for the
        // comparison further down.
        at = through(at, walked, field.substr(0, dot));
        walked += "." + std::string(field.substr(0, dot));
        field = field.substr(dot + 1);
    }
    std::string t(text);
    if (at.object) {
        if (auto r = objectProperty(*at.object, t, field)) return std::move(*r);
        throw ScriptError("objects have no property '" + std::string(field) + "'");
    }
    // The component's own members come first, so a field called `name` hides the object property
    // `name`.
    if (auto r = componentMember(*at.component, t, field)) return std::move(*r);
    // The strings differ only if at least one step was taken. So if Door has no field `active`,
    // "#Door.active" is an error, while "#Door.target.active" reaches the property of the object
    // that owns the target component.
    if (walked != target)  // reached through a field: its object's properties too
        if (auto r = objectProperty(at.component->gameObject(), t, field)) return std::move(*r);
    const engine::TypeInfo* type = engine::Registry::instance().of(*at.component);
    throw ScriptError((type ? type->name : std::string("component")) + " has no field '" +
                      std::string(field) + "'");
}

// One step of a chain: a field holding a component or an object, `parent`, or a component
// type on the object reached.
Reference::Target Reference::through(Target at, const std::string& walked, std::string_view name) {
    const std::string step = walked + "." + std::string(name);
    auto none = [&] { return ScriptError(step + " is none"); };
    // The `parent` and component type steps work on an object, so from a component they start at
    // the one it belongs to.
    engine::GameObject& go = at.object ? *at.object : at.component->gameObject();
    if (at.component) {
        const engine::TypeInfo* type = engine::Registry::instance().of(*at.component);
        // A field wins over the other kinds of step. If it holds something else than a component
        // or object, the chain ends in an error and does not fall back to `parent` or a type of
        // the same name.
        if (const engine::FieldInfo* f = type ? type->field(name) : nullptr) {
            const Value v = f->get(*at.component);
            if (auto* c = v.get<engine::Ref<engine::Component>>()) {
                // An empty reference stops the chain here, before the null pointer could be
                // returned as a target.
                if (!*c) throw none();
                return {c->get(), nullptr};
            }
            if (auto* o = v.get<engine::Ref<engine::GameObject>>()) {
                if (!*o) throw none();
                return {nullptr, o->get()};
            }
            throw ScriptError(step + " holds " + f->type.label() +
                              ", not a component or an object, so nothing can follow it");
        }
    }
    if (name == "parent") {
        engine::Transform* parent = go.transform().parent();
        if (!parent) throw none();
        return {nullptr, &parent->gameObject()};
    }
    const engine::TypeInfo* type = engine::Registry::instance().find(name);
    if (!type)
        throw ScriptError("cannot go on from " + walked + " through '" + std::string(name) +
                          "' (expected a field holding a component or object, parent, or a "
                          "component type)");
    engine::Component* c = Lookup::componentOn(go, *type);
    if (!c)
        throw ScriptError(step + ": '" + engine::formatValue(Value(&go)) + "' has no " +
                          type->name);
    return {c, nullptr};
}

// Tries the reflected fields, then the animator parameters, then the `enabled` switch, so an
// earlier match hides a later one. An empty result lets component() go on to object properties or
// write the error.
std::optional<Reference> Reference::componentMember(engine::Component& component, std::string t,
                                                    std::string_view field) {
    engine::Ref<engine::Component> c(&component);
    const engine::TypeInfo* type = engine::Registry::instance().of(*c);
    const engine::FieldInfo* f = type ? type->field(field) : nullptr;
    if (f) {
        Setter set;
        // Without a field setter `set` stays empty, which is what makes the Reference read-only.
        // The FieldInfo is captured by pointer and so has to live as long as the Reference.
        if (f->set) set = [c, f](const Value& v) { return c && f->set(*c, v); };
        return Reference(
            std::move(t), f->type, [c, f] { return c ? f->get(*c) : Value(); }, std::move(set));
    }
    if (auto* anim = dynamic_cast<engine::Animator*>(c.get()))
        if (anim->graph && anim->graph->findParameter(field) >= 0)
            return animatorParameter(*anim, std::move(t), field);
    // Unlike the field getter above, which gives an empty Value, this one reads as false once the
    // component is gone.
    if (field == "enabled")
        return Reference(
            std::move(t), {Kind::Bool}, [c] { return Value(c && c->enabled()); },
            [c](const Value& v) {
                bool on = false;
                if (!c || !readAs(v, on)) return false;
                c->setEnabled(on);
                return true;
            });
    return std::nullopt;
}

// Triggers read and write as booleans: true sets, false resets.
Reference Reference::animatorParameter(engine::Animator& anim, std::string text,
                                       std::string_view name) {
    using Type = engine::AnimatorGraph::Parameter::Type;
    // Relies on the caller having checked that the graph exists and has this parameter: a result
    // of -1 from findParameter() would be used as an index.
    const Type type = anim.graph->parameters[anim.graph->findParameter(name)].type;
    engine::Ref<engine::Animator> a(&anim);
    // The closures need their own copy, since the view may point at text that is gone when they
    // run.
    std::string n(name);
    if (type == Type::Float)
        return Reference(
            std::move(text), {Kind::Float}, [a, n] { return a ? Value(a->getFloat(n)) : Value(); },
            [a, n](const Value& v) {
                double d = 0;
                // The comma expression makes the result true once the call is made. The tests
                // before it stop at the first failure, so a dead animator or a wrong kind changes
                // nothing.
                return a && readFloat(v, d) && (a->setFloat(n, float(d)), true);
            });
    const bool trigger = type == Type::Trigger;
    return Reference(
        std::move(text), {Kind::Bool},
        [a, n, trigger] {
            if (!a) return Value();
            return Value(trigger ? a->isTriggerSet(n) : a->getBool(n));
        },
        [a, n, trigger](const Value& v) {
            bool on = false;
            if (!a || !readAs(v, on)) return false;
            if (!trigger)
                a->setBool(n, on);
            else if (on)
                a->setTrigger(n);
            else
                a->resetTrigger(n);
            return true;
        });
}

Reference Reference::object(engine::World& world, std::string_view text, std::string_view path,
                            std::string_view prop) {
    std::string t(text);
    // Handled before the object is looked up, because a missing object is a valid answer here and
    // not an error. The path is searched again on each read, so one Reference can turn from true
    // to false.
    if (prop == "exists")
        return Reference(std::move(t), {Kind::Bool}, [&world, p = std::string(path)] {
            return Value(world.find(p) != nullptr);
        });
    // Checked ahead of the object, so a misspelt property is reported even if the path is wrong
    // too. It also guarantees that the optional dereferenced below has a value.
    if (!isObjectProperty(prop))
        throw ScriptError("objects have no property '" + std::string(prop) + "'");
    return *objectProperty(Lookup::object(world, path), std::move(t), prop);
}

namespace {

using engine::GameObject;

// One row per property. Plain function pointers are enough because the lambdas in the table
// capture nothing and take the object as an argument.
struct ObjectProp {
    const char* name;
    Kind kind;
    Value (*get)(GameObject&);
    bool (*set)(GameObject&, const Value&);  // null: read-only
};

const std::vector<ObjectProp>& objectProps() {
    using engine::Vec3;
    using Prop = ObjectProp;
    // Built on first use and not changed afterwards, so the row pointers that findObjectProp()
    // returns stay valid.
    static const std::vector<Prop> kProps = {
        {"active", Kind::Bool, [](GameObject& g) { return Value(g.activeSelf()); },
         [](GameObject& g, const Value& v) {
             bool on = false;
             // The setters in this table share this shape: read the value first, and only if its
             // kind fits change the object and return true. A false result becomes the "wrong
             // value" error in Reference::set().
             return readAs(v, on) && (g.setActive(on), true);
         }},
        {"activeInHierarchy", Kind::Bool,
         [](GameObject& g) { return Value(g.activeInHierarchy()); }, nullptr},
        {"name", Kind::String, [](GameObject& g) { return Value(g.name()); },
         [](GameObject& g, const Value& v) {
             std::string n;
             return readAs(v, n) && (g.setName(n), true);
         }},
        {"tag", Kind::String, [](GameObject& g) { return Value(g.tag()); },
         [](GameObject& g, const Value& v) {
             std::string n;
             return readAs(v, n) && (g.setTag(n), true);
         }},
        {"position", Kind::Vec3, [](GameObject& g) { return Value(g.transform().position()); },
         [](GameObject& g, const Value& v) {
             Vec3 p;
             return readAs(v, p) && (g.transform().setPosition(p), true);
         }},
        {"localPosition", Kind::Vec3,
         [](GameObject& g) { return Value(g.transform().localPosition()); },
         [](GameObject& g, const Value& v) {
             Vec3 p;
             return readAs(v, p) && (g.transform().setLocalPosition(p), true);
         }},
        {"rotation", Kind::Float, [](GameObject& g) { return Value(g.transform().rotation()); },
         [](GameObject& g, const Value& v) {
             double d = 0;
             return readFloat(v, d) && (g.transform().setRotation(float(d)), true);
         }},
        {"scale", Kind::Vec3, [](GameObject& g) { return Value(g.transform().localScale()); },
         [](GameObject& g, const Value& v) {
             Vec3 p;
             return readAs(v, p) && (g.transform().setLocalScale(p), true);
         }},
        {"parent", Kind::Object,
         [](GameObject& g) {
             auto* p = g.transform().parent();
             // An object at the root has no parent transform and reads as a null object.
             return Value(p ? &p->gameObject() : nullptr);
         },
         nullptr},
    };

    return kProps;
}

const ObjectProp* findObjectProp(std::string_view name) {
    for (const ObjectProp& p : objectProps())
        if (name == p.name) return &p;
    return nullptr;
}

}  // namespace

bool Reference::isObjectProperty(std::string_view prop) {
    return findObjectProp(prop) != nullptr;
}

std::optional<Reference> Reference::objectProperty(engine::GameObject& object, std::string t,
                                                   std::string_view prop) {
    const ObjectProp* p = findObjectProp(prop);
    if (!p) return std::nullopt;
    engine::Ref<GameObject> go(&object);
    Setter set;
    // Copies the function pointer out of the row and tests the object on each call, so writing
    // through a Reference to a destroyed object returns false.
    if (p->set) set = [go, s = p->set](const Value& v) { return go && s(*go, v); };
    return Reference(
        std::move(t), {p->kind}, [go, g = p->get] { return go ? g(*go) : Value(); },
        std::move(set));
}

Reference Reference::time(engine::World& world, std::string_view text, std::string_view prop) {
    using engine::Time;
    // The pointer to member lets a single getter and setter serve each row of the table.
    struct Prop {
        const char* name;
        double Time::*member;
        bool writable;
    };
    static const Prop kProps[] = {
        {"time", &Time::time, false},
        {"unscaledTime", &Time::unscaledTime, false},
        {"deltaTime", &Time::deltaTime, false},
        {"unscaledDeltaTime", &Time::unscaledDeltaTime, false},
        {"timeScale", &Time::timeScale, true},
        {"fixedDeltaTime", &Time::fixedDeltaTime, true},
        {"fixedTime", &Time::fixedTime, false},
    };
    Time* clock = &world.time();
    std::string t(text);
    // Kept out of the table because the rows describe double members, while this one is read as an
    // Int.
    if (prop == "frameCount")
        return Reference(std::move(t), {Kind::Int},
                         [clock] { return Value(static_cast<int>(clock->frameCount)); });
    for (const Prop& p : kProps) {
        if (prop != p.name) continue;
        // Stays empty for the read-only rows, and Reference::set() then refuses them.
        Setter set;
        // A negative scale would run time backwards, and a zero fixed step would never end;
        // past the bounds one frame would run too many fixed steps.
        if (p.writable)
            set = [clock, m = p.member, scale = p.member == &Time::timeScale](const Value& v) {
                double d = 0;
                if (!readFloat(v, d)) return false;
                if (scale && d < 0) throw ScriptError("the time scale cannot be negative");
                // Negative values were refused above, so this adds the upper bound. The negated
                // form also catches a NaN.
                if (scale && !(d <= ScriptConsole::kMaxTimeScale))
                    throw ScriptError("the time scale must be from 0 to " +
                                      formatNumber(ScriptConsole::kMaxTimeScale) + ", got " +
                                      formatNumber(d));
                if (!scale && d <= 0) throw ScriptError("the fixed step must be positive");
                // The lower bound is rounded to float because the value was. With a bound of 0.01,
                // a script writing exactly 0.01 arrives as about 0.00999999978 and would fail
                // against the double.
                if (!scale &&
                    !(d >= float(ScriptConsole::kMinFixedStep) &&  // as the script's float
                      d <= ScriptConsole::kMaxFixedStep))
                    throw ScriptError("the fixed step must be from " +
                                      formatNumber(ScriptConsole::kMinFixedStep) + " to " +
                                      formatNumber(ScriptConsole::kMaxFixedStep) + " s, got " +
                                      formatNumber(d));
                // Reached only when the checks above have passed, so a refused value leaves the
                // clock as it was.
                clock->*m = d;
                return true;
            };
        return Reference(
            std::move(t), {Kind::Float}, [clock, m = p.member] { return Value(clock->*m); },
            std::move(set));
    }
    throw ScriptError("Time has no '" + std::string(prop) + "'");
}

// No setter is passed, so the active scene can be read but not set. The getter asks the world on
// each read and does not keep the number found when the text was resolved.
Reference Reference::scene(engine::World& world, std::string_view text, std::string_view prop) {
    if (prop != "active") throw ScriptError("Scene has no '" + std::string(prop) + "'");
    return Reference(std::string(text), {Kind::Int},
                     [&world] { return Value(world.activeScene()); });
}

}  // namespace console
