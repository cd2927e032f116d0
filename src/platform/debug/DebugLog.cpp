/*
 * Both write overloads end in one place: the component form builds its text first, then passes it
 * on to be stamped with the frame count.
 */
#include "platform/debug/DebugLog.hpp"

#include <cstdio>

#include "platform/scene/World.hpp"

namespace engine {

void DebugLog::write(std::string_view text) {
    std::string line = "[" + std::to_string(world_.time().frameCount) + "] ";
    line += text;
    if (sink_)
        sink_(line);
    else
        kept_.push_back(std::move(line));
}

void DebugLog::write(const Component& from, std::string_view label, std::string_view what) {
    std::string text = label.empty() ? from.gameObject().path() : std::string(label);
    text += ' ';
    text += what;
    write(text);
}

std::string DebugLog::number(double x) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", x);
    return buf;
}

std::vector<std::string> DebugLog::take() {
    // The exchange leaves an empty list behind, so no line is handed out twice.
    return std::exchange(kept_, {});
}

}  // namespace engine
