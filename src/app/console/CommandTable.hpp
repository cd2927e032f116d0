#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace console {

class Args;
class ScriptConsole;

using Command = std::function<void(ScriptConsole&, Args&)>;

// The console's commands by name.
class CommandTable {
  public:
    CommandTable();
    void add(std::string name, Command run);
    // Null for a name it does not know.
    const Command* find(std::string_view name) const;

  private:
    std::map<std::string, Command, std::less<>> commands_;
};

// Each group of commands adds itself (one file each).
void addFrameCommands(CommandTable& table);
void addFieldCommands(CommandTable& table);
void addObjectCommands(CommandTable& table);
void addPointerCommands(CommandTable& table);
void addServiceCommands(CommandTable& table);
void addHashCommand(CommandTable& table);
void addScreenshotCommand(CommandTable& table);

}  // namespace console
