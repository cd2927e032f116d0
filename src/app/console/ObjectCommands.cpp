// spawn, destroy, query.
#include <ostream>

#include "app/console/Args.hpp"
#include "app/console/CommandTable.hpp"
#include "app/console/Lookup.hpp"
#include "app/console/Points.hpp"
#include "app/console/ScriptConsole.hpp"
#include "app/console/ScriptError.hpp"
#include "platform/content/ContentLibrary.hpp"
#include "platform/physics/Collider2D.hpp"
#include "platform/physics/Physics2D.hpp"
#include "platform/scene/World.hpp"

namespace console {

namespace {

void spawn(ScriptConsole& c, Args& a) {
    const Token& name = a.word("template");
    const float x = static_cast<float>(a.number("x"));
    const float y = static_cast<float>(a.number("y"));
    a.finish();
    const engine::Template* t = c.content() ? c.content()->findTemplate(name.text) : nullptr;
    if (!t) throw ScriptError("no template '" + name.text + "'");
    c.world().instantiate(*t, engine::Vec3(x, y, 0));
}

// Takes effect at the end of the next frame, as a destroy from game code does.
void destroy(ScriptConsole& c, Args& a) {
    const Token& path = a.word("object path");
    a.finish();
    c.world().destroy(Lookup::object(c.world(), path.text));
}

// Colliders are taken where they are now, so a script that moved one queries it there.
void query(ScriptConsole& c, Args& a) {
    const engine::Vec2 at = readWorldPoint(c, a);
    auto& physics = c.world().system<engine::Physics2D>();
    physics.syncTransforms();
    const engine::Collider2D* hit = physics.pointQuery(at);
    c.out() << "query = " << (hit ? hit->gameObject().path() : "none") << "\n";
}

}  // namespace

void addObjectCommands(CommandTable& table) {
    table.add("spawn", spawn);
    table.add("destroy", destroy);
    table.add("query", query);
}

}  // namespace console
