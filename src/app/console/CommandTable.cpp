/*
 * Registers every command group on construction and looks commands up by name.
 */
#include "app/console/CommandTable.hpp"

namespace console {

CommandTable::CommandTable() {
    addFrameCommands(*this);
    addFieldCommands(*this);
    addObjectCommands(*this);
    addPointerCommands(*this);
    addServiceCommands(*this);
    addHashCommand(*this);
    addScreenshotCommand(*this);
}

// Adding a name again replaces the earlier command, so the order of the groups decides a clash.
void CommandTable::add(std::string name, Command run) {
    commands_[std::move(name)] = std::move(run);
}

const Command* CommandTable::find(std::string_view name) const {
    auto it = commands_.find(name);
    return it == commands_.end() ? nullptr : &it->second;
}

}  // namespace console
