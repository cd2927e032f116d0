#pragma once

#include <memory>
#include <string>

#include "platform/content/AssetLibrary.hpp"
#include "platform/render/Sprite.hpp"

namespace anim_fixture {

// A library holding one sprite per name given, for graphs to name as frames.
inline void addSprites(engine::AssetLibrary& lib, std::initializer_list<std::string> names) {
    for (const auto& n : names)
        lib.add(std::make_unique<engine::Sprite>(n, "art/" + n + ".svg",
                                                 engine::PixelRect{0, 0, 8, 8}));
}

}  // namespace anim_fixture
