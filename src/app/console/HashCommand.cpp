// hash: a fingerprint of components' state, to compare two runs in one line.
#include <ostream>
#include <vector>

#include "app/console/Args.hpp"
#include "app/console/CommandTable.hpp"
#include "app/console/Lookup.hpp"
#include "app/console/ScriptConsole.hpp"
#include "app/console/ScriptError.hpp"
#include "app/console/StateHash.hpp"
#include "platform/scene/Component.hpp"

namespace console {

namespace {

// hash REF... : FNV-1a 64 of the formatted fields of each component, in the order given.
void hash(ScriptConsole& c, Args& a) {
    if (a.done()) throw ScriptError("expected one or more components (PATH:Type or #Type)");
    std::vector<const engine::Component*> components;
    while (!a.done()) components.push_back(&Lookup::component(c.world(), a.word("component").text));
    StateHash h;
    for (const engine::Component* comp : components) h.add(*comp);
    c.out() << "hash = " << h.hex() << "\n";
}

}  // namespace

void addHashCommand(CommandTable& table) {
    table.add("hash", hash);
}

}  // namespace console
