/*
 * Turns a JSON document into an AnimatorGraph and adds it to the asset library. Reading follows
 * dependencies: parameters and states come first, because transitions store indices into both, and
 * a state's frames come before its events, which are checked against the clip. Names are resolved
 * here, so the Animator works with indices and sprite pointers while it runs. Problems go to fail
 * with the path of the field, and the code after such a call relies on it not returning.
 */
#include "platform/anim/AnimatorLoader.hpp"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <sstream>

#include "platform/anim/AnimatorGraph.hpp"
#include "platform/content/AssetLibrary.hpp"
#include "platform/content/JsonFile.hpp"
#include "platform/render/JsonFields.hpp"
#include "platform/render/Sprite.hpp"

namespace engine {

namespace {

using Graph = AnimatorGraph;
using Type = Graph::Parameter::Type;
using Test = Graph::Condition::Test;

// These words must match the ones readParameter accepts, since readCondition compares a
// condition's first word with them.
const char* typeWord(Type t) {
    switch (t) {
        case Type::Trigger:
            return "trigger";
        case Type::Bool:
            return "bool";
        case Type::Float:
            return "float";
    }
    return "?";
}

// "anims/goblin.walk.json" becomes "goblin.walk": the folder and the last extension go, earlier
// dots stay.
std::string fileStem(const std::string& file) {
    const size_t slash = file.find_last_of('/');
    std::string stem = slash == std::string::npos ? file : file.substr(slash + 1);
    const size_t dot = stem.find_last_of('.');
    return dot == std::string::npos ? stem : stem.substr(0, dot);
}

std::string inQuotes(const std::string& s) {
    return "\"" + s + "\"";
}

// Accepts a bare type word or an object with "type" and an optional "default". In the short form f
// stays empty and the initial value remains 0.
Graph::Parameter readParameter(const JsonFields& params, const std::string& name) {
    Graph::Parameter p{name};
    const auto& value = params.json()[name];
    std::string type;
    std::optional<JsonFields> f;
    if (value.is_string()) {
        type = value.get<std::string>();
    } else {
        f.emplace(params.object(name));
        f->allowOnly({"type", "default"});
        type = f->string("type");
    }
    // The error path names the spot where the type was written, which differs between the two
    // forms.
    const std::string where = value.is_string() ? name : name + "/type";
    if (type == "trigger") {
        p.type = Type::Trigger;
        // Refused rather than ignored, so a graph cannot start with a trigger already set through
        // this field.
        if (f && f->has("default")) f->fail("default", "a trigger has no default");
    } else if (type == "bool") {
        p.type = Type::Bool;
        if (f) p.initial = f->boolean("default", false) ? 1.f : 0.f;
    } else if (type == "float") {
        p.type = Type::Float;
        if (f) p.initial = f->number("default", 0);
    } else {
        params.fail(where, "expected \"trigger\", \"bool\" or \"float\", found " + inQuotes(type));
    }
    return p;
}

// Collects names from either form first and then looks them up in one loop. The field kept beside
// each name lets a missing sprite be reported at its list entry, or at "frames" for a numbered
// run.
std::vector<const Sprite*> readFrames(const JsonFields& s, const AssetLibrary& library) {
    std::vector<std::pair<std::string, std::string>> names;  // field, sprite name
    const auto* v = s.find("frames");
    if (!v) s.fail("frames", "missing");
    if (v->is_object()) {
        // A numbered run: {"prefix": "Goblin_walk_", "count": 4} is Goblin_walk_0 .. _3.
        const JsonFields run = s.object("frames");
        run.allowOnly({"prefix", "count", "first"});
        const std::string prefix = run.string("prefix");
        const int count = run.integer("count");
        const int first = run.has("first") ? run.integer("first") : 0;
        // A clip must have a frame: the Animator takes the frame index modulo the frame count and
        // then reads that frame.
        if (count < 1) run.fail("count", "expected at least 1");
        for (int i = 0; i < count; ++i)
            names.emplace_back("frames", prefix + std::to_string(first + i));
    } else {
        const auto& list = s.array("frames");
        if (list.empty()) s.fail("frames", "expected at least one sprite name");
        for (size_t i = 0; i < list.size(); ++i) {
            const std::string field = "frames/" + std::to_string(i);
            if (!list[i].is_string())
                s.fail(field, "expected a sprite name, found " + describeJson(list[i]));
            names.emplace_back(field, list[i].get<std::string>());
        }
    }
    std::vector<const Sprite*> frames;
    for (auto& [field, name] : names) {
        // The graph keeps bare pointers, so the sprites have to outlive it.
        const Sprite* sprite = library.find<Sprite>(name);
        if (!sprite)
            s.fail(field, "no sprite named " + inQuotes(name) +
                              " (sprite files are read before animator graphs)");
        frames.push_back(sprite);
    }
    return frames;
}

// Needs the clip's frames and fps already set, as both the range checks and the conversion use
// them.
Graph::Event readEvent(const JsonFields& e, const Graph::Clip& clip) {
    e.allowOnly({"frame", "time", "op", "arg"});
    Graph::Event ev;
    // Equal answers mean that both were given or neither was.
    if (e.has("frame") == e.has("time")) e.fail("", "give either \"frame\" or \"time\"");
    if (e.has("frame")) {
        const int frame = e.integer("frame");
        if (frame < 0 || frame >= static_cast<int>(clip.frames.size()))
            e.fail("frame", "expected a frame from 0 to " + std::to_string(clip.frames.size() - 1));
        // Frame 3 at 12 fps becomes 0.25 seconds, the moment that frame begins.
        ev.time = frame / clip.fps;
    } else {
        ev.time = e.number("time");
        // A time equal to the length is allowed; a one-shot clip reaches it at its end.
        if (ev.time < 0 || ev.time > clip.length())
            e.fail("time", "expected seconds from 0 to the clip's length, " +
                               nlohmann::json(clip.length()).dump());
    }
    ev.op = e.string("op");
    if (ev.op.empty()) e.fail("op", "expected an operation name");
    if (const auto* arg = e.find("arg")) {
        // The number's type is kept: 3 is stored as an int and 3.0 as a float. An integer that
        // intOf refuses is tried as a float, and without "arg" the event keeps its empty value.
        if (arg->is_number_integer() && jsonfile::intOf(*arg))
            ev.arg = *jsonfile::intOf(*arg);
        else if (jsonfile::floatOf(*arg))
            ev.arg = *jsonfile::floatOf(*arg);
        else
            e.fail("arg", std::string("expected an integer or a number ") + jsonfile::kFloatRange +
                              ", found " + jsonfile::excerpt(*arg));
    }
    return ev;
}

Graph::State readState(const JsonFields& states, const std::string& name,
                       const AssetLibrary& library) {
    const JsonFields s = states.object(name);
    s.allowOnly({"frames", "fps", "loop", "events"});
    // A transition's "from" reads this word as the wildcard, so a state of that name could not be
    // addressed there.
    if (name == "any") s.fail("", "\"any\" names every state in transitions; pick another name");
    Graph::State st;
    st.name = name;
    st.clip.frames = readFrames(s, library);
    st.clip.fps = s.number("fps", 12);
    // The clip length divides by fps, so 0 must not get through; the negated test also catches
    // NaN.
    if (!(st.clip.fps > 0)) s.fail("fps", "expected frames per second above 0");
    st.clip.loop = s.boolean("loop", true);
    const auto& events = s.array("events", true);
    for (size_t i = 0; i < events.size(); ++i)
        st.clip.events.push_back(readEvent(
            JsonFields(events[i], s.file(), s.field("events/" + std::to_string(i))), st.clip));
    // The sort is stable, so events at the same time fire in the order they were written.
    std::stable_sort(st.clip.events.begin(), st.clip.events.end(),
                     [](auto& a, auto& b) { return a.time < b.time; });
    return st;
}

// Works once the graph's states are filled in; before that no name would be found.
int stateIndex(const JsonFields& f, std::string_view key, const Graph& g) {
    const std::string name = f.string(key);
    const int i = g.findState(name);
    if (i < 0) f.fail(key, "no state named " + inQuotes(name));
    return i;
}

// "trigger NAME", "bool NAME true|false", "float NAME > VALUE" or "float NAME < VALUE".
Graph::Condition readCondition(const JsonFields& t, const std::string& field,
                               const nlohmann::json& v, const Graph& g) {
    static const std::string kForms =
        "expected \"trigger NAME\", \"bool NAME true|false\" or \"float NAME > VALUE\" "
        "(or <)";
    if (!v.is_string()) t.fail(field, kForms + ", found " + describeJson(v));
    std::istringstream in(v.get<std::string>());
    std::string word, name, a, b, extra;
    in >> word >> name >> a >> b >> extra;
    // Four words are the most a form uses, as in "float NAME > VALUE", so a fifth is an error, as
    // is a missing name.
    if (!extra.empty() || name.empty()) t.fail(field, kForms + ", found " + jsonfile::excerpt(v));
    Graph::Condition c;
    c.parameter = g.findParameter(name);
    if (c.parameter < 0) t.fail(field, "no parameter named " + inQuotes(name));
    const Type type = g.parameters[c.parameter].type;
    // Checks the words before the types are compared. For "float speed > 2.5", a is ">" and b is
    // "2.5"; a trigger takes nothing after its name.
    const bool shape = (word == "trigger" && a.empty()) ||
                       (word == "bool" && (a == "true" || a == "false") && b.empty()) ||
                       (word == "float" && (a == ">" || a == "<") && !b.empty());
    if (!shape) t.fail(field, kForms + ", found " + jsonfile::excerpt(v));
    // The word has to agree with the declared type, because the Animator tests the stored float
    // according to c.test alone.
    if (word != typeWord(type))
        t.fail(field,
               "parameter " + inQuotes(name) + " is a " + typeWord(type) + ", not a " + word);
    if (type == Type::Trigger) c.test = Test::Trigger;
    if (type == Type::Bool) c.test = a == "true" ? Test::IsTrue : Test::IsFalse;
    if (type == Type::Float) {
        char* end = nullptr;
        // strtof stops at the first character it cannot use, so "2x" leaves end on the x and is
        // refused.
        c.value = std::strtof(b.c_str(), &end);
        if (*end != '\0') t.fail(field, "expected a number after " + a + ", found " + inQuotes(b));
        c.test = a == ">" ? Test::Greater : Test::Less;
    }
    return c;
}

Graph::Transition readTransition(const JsonFields& t, const Graph& g) {
    t.allowOnly({"from", "to", "when", "exitTime", "reenter"});
    Graph::Transition tr;
    // Comparing with "any" first is unambiguous, since readState accepts no state of that name.
    tr.from = t.string("from") == "any" ? Graph::Transition::kAnyState : stateIndex(t, "from", g);
    tr.to = stateIndex(t, "to", g);
    const auto& when = t.array("when", true);
    for (size_t i = 0; i < when.size(); ++i)
        tr.conditions.push_back(readCondition(t, "when/" + std::to_string(i), when[i], g));
    if (t.has("exitTime")) {
        tr.exitTime = t.number("exitTime");
        // There is no upper limit: 2.5 on a looping clip means two and a half cycles.
        if (*tr.exitTime < 0) t.fail("exitTime", "expected a fraction of the clip, 0 or more");
    }
    // With neither, the transition would hold on each tick its source state is current, as an
    // empty condition list counts as true.
    if (tr.conditions.empty() && !tr.exitTime)
        t.fail("", "a transition needs \"when\" conditions or an \"exitTime\"");
    tr.reenter = t.boolean("reenter", false);
    return tr;
}

}  // namespace

void loadAnimator(const nlohmann::json& doc, const std::string& file, AssetLibrary& library) {
    const JsonFields top(doc, file, "");
    top.allowOnly({"name", "parameters", "states", "default", "transitions"});
    auto g = std::make_unique<Graph>(top.optionalString("name").value_or(fileStem(file)));
    // The fallback can be empty too: a file called ".json" has an empty stem.
    if (g->name().empty()) top.fail("name", "expected a name");
    if (library.find<Graph>(g->name()))
        top.fail("name", "an animator graph named " + inQuotes(g->name()) + " is already loaded");

    if (top.has("parameters")) {
        const JsonFields params = top.object("parameters");
        // The position at which a parameter is pushed becomes the index that conditions store, so
        // the list must not be reordered afterwards.
        for (const auto& [name, _] : params.json().items())
            g->parameters.push_back(readParameter(params, name));
    }
    const JsonFields states = top.object("states");
    // nlohmann::json keeps object members sorted by key, so states come in name order and not in
    // file order.
    for (const auto& [name, _] : states.json().items())
        g->states.push_back(readState(states, name, library));
    if (g->states.empty()) top.fail("states", "expected at least one state");
    // With several states their order says nothing about where to start, so the default must be
    // named. A single state needs no entry, as defaultState is already 0.
    if (top.has("default"))
        g->defaultState = stateIndex(top, "default", *g);
    else if (g->states.size() > 1)
        top.fail("default", "missing (required when there is more than one state)");

    const auto& transitions = top.array("transitions", true);
    for (size_t i = 0; i < transitions.size(); ++i)
        g->transitions.push_back(readTransition(
            JsonFields(transitions[i], file, "transitions/" + std::to_string(i)), *g));
    // Any-state transitions first, each group in file order.
    std::stable_sort(g->transitions.begin(), g->transitions.end(), [](auto& a, auto& b) {
        // As bools compare as 0 and 1, > puts the any-state group in front. Since chooseTransition
        // takes the first match, those win over a state's own transitions.
        return (a.from == Graph::Transition::kAnyState) > (b.from == Graph::Transition::kAnyState);
    });
    // The library takes ownership here, after the checks above, so a half-read graph is not added.
    library.add(std::move(g));
}

}  // namespace engine
