/*
 * Answers text queries about a running game for the test page. hillhold_test_query hands each text
 * to answer, which takes the first word as the verb, reads the rest as its arguments and builds a
 * JSON string from the world. Until hookTestQueries has stored a world, the reply is "null". The
 * load and castle verbs change the game; the others only read it.
 */
#include "app/web/WebTestHooks.hpp"

#include <sstream>
#include <string>

#include "battle/CastleHealth.hpp"
#include "platform/content/SceneManager.hpp"
#include "platform/reflect/Registry.hpp"
#include "platform/render/Camera.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/World.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

namespace web {

namespace {

// Not owned: the world must outlive the queries made on it.
engine::World* hooked = nullptr;  // the exported query has no other way to the game

// A RectTransform wins over the camera, so UI objects get a point even without a main camera;
// other objects then give false, and out is left untouched.
bool screenPoint(engine::World& world, const engine::GameObject& go, engine::Vec2& out) {
    if (const auto* rect = go.getComponent<engine::RectTransform>()) {
        out = rect->center();
        return true;
    }
    engine::Camera* camera = engine::Camera::main(world);
    if (!camera) return false;
    out = camera->worldToScreen(go.transform().position());
    return true;
}

void writePoint(std::ostream& json, engine::Vec2 p) {
    json << "{\"x\":" << p.x << ",\"y\":" << p.y << "}";
}

// Control characters become spaces, so a line break in a text is not reported as one. The cast
// matters where char is signed: UTF-8 bytes above 0x7F would be negative there and be blanked too.
void writeString(std::ostream& json, const std::string& text) {
    json << '"';
    for (const char c : text) {
        if (c == '"' || c == '\\')
            json << '\\' << c;
        else if (static_cast<unsigned char>(c) < 0x20)
            json << ' ';
        else
            json << c;
    }
    json << '"';
}

// Takes the whole rest of the line, so a path may contain spaces; std::ws drops the blank left
// after the verb.
const engine::GameObject* activeObject(engine::World& world, std::istream& in) {
    std::string path;
    std::getline(in >> std::ws, path);
    const engine::GameObject* go = world.find(path);
    return go && go->activeInHierarchy() ? go : nullptr;
}

std::string answer(engine::World& world, const std::string& text) {
    std::istringstream in(text);
    std::string verb;
    in >> verb;
    std::ostringstream json;
    if (verb == "scene") {
        json << world.system<engine::SceneManager>().activeScene();
    } else if (verb == "load") {  // a scene straight away, for measurements on a late mission
        int build = 0;
        if (!(in >> build)) return "null";
        world.system<engine::SceneManager>().requestLoad(build);
        json << build;
    } else if (verb == "castle") {  // the castle's hit points, to keep a crowd on the field
        float health = 0;
        if (!(in >> health)) return "null";
        for (hillhold::CastleHealth* c : world.findAll<hillhold::CastleHealth>())
            c->Health = health;
        json << health;
    } else if (verb == "memory") {  // the wasm heap's size: it only grows, so it is its peak
        // The builtin counts pages of 65536 bytes: 256 pages give 16777216. The 64-bit cast keeps
        // a full 4 GiB heap from wrapping to 0.
        json << static_cast<unsigned long long>(__builtin_wasm_memory_size(0)) * 65536ULL;
    } else if (verb == "time") {
        json << world.time().time;
    } else if (verb == "point") {
        const engine::GameObject* go = activeObject(world, in);
        engine::Vec2 p;
        if (!go || !screenPoint(world, *go, p)) return "null";
        writePoint(json, p);
    } else if (verb == "text") {
        const engine::GameObject* go = activeObject(world, in);
        const auto* text = go ? go->getComponent<engine::Text>() : nullptr;
        if (!text) return "null";
        writeString(json, text->text);
    } else if (verb == "world") {
        float x = 0, y = 0;
        engine::Camera* camera = engine::Camera::main(world);
        if (!(in >> x >> y) || !camera) return "null";
        writePoint(json, camera->worldToScreen({x, y, 0}));
    } else if (verb == "all") {
        json << "[";
        const char* comma = "";
        for (std::string name; in >> name;) {
            const engine::TypeInfo* type = engine::Registry::instance().find(name);
            // One unknown name discards the points gathered so far. An object holding two of the
            // named components is listed once for each.
            if (!type) return "null";
            for (engine::Component* c : world.findAll(type->type)) {
                engine::Vec2 p;
                if (!c->gameObject().activeInHierarchy() || !screenPoint(world, c->gameObject(), p))
                    continue;
                json << comma;
                writePoint(json, p);
                comma = ",";
            }
        }
        json << "]";
    } else {
        return "null";
    }
    return json.str();
}

}  // namespace

void hookTestQueries(engine::World& world) {
    hooked = &world;
}

}  // namespace web

// Exported by the link (cmake/HillholdWeb.cmake).
extern "C" const char* hillhold_test_query(const char* text) {
    // The returned pointer must not be kept across calls, as the next query overwrites the string.
    static std::string last;  // lives until the next query, for the caller to copy
    last = web::hooked ? web::answer(*web::hooked, text) : "null";
    return last.c_str();
}
