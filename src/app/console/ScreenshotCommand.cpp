// screenshot FILE [WIDTH HEIGHT]: the current frame through the GL backend to a PNG.
#include <ostream>
#include <string>

#include "app/FrameGrab.hpp"
#include "app/console/Args.hpp"
#include "app/console/CommandTable.hpp"
#include "app/console/ScriptConsole.hpp"
#include "app/console/ScriptError.hpp"
#include "platform/content/ContentLibrary.hpp"

namespace console {

namespace {

// 1920 x 1080 by default: the screen size the console's cameras and canvases lay out for.
void screenshot(ScriptConsole& c, Args& a) {
    const std::string file = a.word("PNG file").text;
    int width = 1920, height = 1080;
    if (!a.done()) {
        width = a.integer("width");
        height = a.integer("height");
    }
    a.finish();
    if (width <= 0 || height <= 0 || width > 8192 || height > 8192)
        throw ScriptError("screenshot size must be 1 to 8192 pixels a side");
    const app::FrameGrab grab = app::frameGrab();
    if (!grab) throw ScriptError("screenshot: this build has no GL backend (built without SDL2)");
    std::string error;
    const std::string content = c.content() ? c.content()->directory() : std::string();
    int drawCalls = 0;
    if (!grab(c.world(), content, file, width, height, drawCalls, error))
        throw ScriptError("screenshot: " + error);
    c.out() << "screenshot " << file << " " << width << " x " << height << ", " << drawCalls
            << (drawCalls == 1 ? " draw call" : " draw calls") << "\n";
}

}  // namespace

void addScreenshotCommand(CommandTable& table) {
    table.add("screenshot", screenshot);
}

}  // namespace console
