// pointer, tap, click, window.
#include "app/console/Args.hpp"
#include "app/console/CommandTable.hpp"
#include "app/console/Lookup.hpp"
#include "app/console/Points.hpp"
#include "app/console/ScriptConsole.hpp"
#include "app/console/ScriptError.hpp"
#include "platform/input/Input.hpp"
#include "platform/reflect/Registry.hpp"
#include "platform/scene/World.hpp"
#include "platform/ui/RectTransform.hpp"

namespace console {

namespace {

// Events take effect at the start of the next frame.
void pointer(ScriptConsole& c, Args& a) {
    const Token& kind = a.word("down, move or up");
    auto& input = c.world().system<engine::Input>();
    void (engine::Input::*queue)(engine::Vec2) = nullptr;
    if (kind.text == "down")
        queue = &engine::Input::queueDown;
    else if (kind.text == "move")
        queue = &engine::Input::queueMove;
    else if (kind.text == "up")
        queue = &engine::Input::queueUp;
    else
        throw ScriptError("expected down, move or up, got '" + kind.raw + "'");
    (input.*queue)(readScreenPoint(c, a));
}

// Down, one frame, up, one frame.
void tapAt(ScriptConsole& c, engine::Vec2 screen) {
    auto& input = c.world().system<engine::Input>();
    input.queueDown(screen);
    c.runFrames(1);
    input.queueUp(screen);
    c.runFrames(1);
}

void tap(ScriptConsole& c, Args& a) {
    tapAt(c, readScreenPoint(c, a));
}

void click(ScriptConsole& c, Args& a) {
    const Token& path = a.word("object path");
    a.finish();
    engine::GameObject& go = Lookup::object(c.world(), path.text);
    auto* rect = go.getComponent<engine::RectTransform>();
    if (!rect) throw ScriptError("'" + path.text + "' has no RectTransform");
    tapAt(c, rect->center());
}

// What the window tells the game besides the pointer: Esc (or a phone's back), and the
// player's attention gone (focus lost, the page hidden). At the start of the next frame.
void window(ScriptConsole& c, Args& a) {
    const Token& what = a.word("back or blur");
    a.finish();
    auto& input = c.world().system<engine::Input>();
    if (what.text == "back")
        input.queueBack();
    else if (what.text == "blur")
        input.queueFocusLost();
    else
        throw ScriptError("expected back or blur, got '" + what.raw + "'");
}

}  // namespace

void addPointerCommands(CommandTable& table) {
    table.add("pointer", pointer);
    table.add("tap", tap);
    table.add("click", click);
    table.add("window", window);
}

}  // namespace console
