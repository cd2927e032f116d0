/*
 * Runs an advert as a timer on unscaled time while the game's time scale is held at 0. play()
 * stores the callback and the old scale, tick() adds up time and redraws, and a full count, a skip
 * or destruction ends it. These all go through stop(), which empties the callback, so a stored
 * callback marks a running advert.
 */
#include "app/TestAdvertPanel.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>

#include "platform/input/Input.hpp"
#include "platform/reflect/Registry.hpp"
#include "platform/scene/World.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

namespace app {

[[maybe_unused]] static const bool kRegistered =
    engine::define<TestAdvertPanel>("TestAdvertPanel")
        .field("seconds", &TestAdvertPanel::seconds)
        .check([](const engine::Value& v) {
            float f = 0;
            // show() divides by this value, so zero is refused; NaN fails the comparison too.
            return v.toFloat(f) && f > 0 ? std::string() : std::string("must be more than 0");
        })
        .field("countdown", &TestAdvertPanel::countdown)
        .field("progress", &TestAdvertPanel::progress)
        .op("Skip", &TestAdvertPanel::Skip);

void TestAdvertPanel::play(std::function<void(engine::ShowResult)> answer) {
    answer_ = std::move(answer);
    played_ = 0;
    openedFrame_ = world().time().frameCount;
    scaleBefore_ = world().time().timeScale;
    world().time().timeScale = 0;
    show();
}

void TestAdvertPanel::Skip() {
    end(engine::ShowResult::Skipped);
}

void TestAdvertPanel::tick() {
    // The frame it opened in went by before the player saw it.
    if (!answer_ || world().time().frameCount == openedFrame_) return;
    // The back key skips, as the Skip button does, before anything under the advert takes it.
    if (world().system<engine::Input>().takeBack()) {
        Skip();
        return;
    }
    played_ += world().time().unscaledDeltaTime;
    show();
    if (played_ + engine::kTimeSlack >= seconds) end(engine::ShowResult::Finished);
}

void TestAdvertPanel::show() {
    const double left = std::max(0.0, seconds - played_);
    // Rounded up: 4.2 s left reads 5, and 0 appears only at the end. The slack keeps a hair over 4
    // from reading 5.
    if (countdown)
        countdown->text = "Ends in " +
                          std::to_string(static_cast<int>(std::ceil(left - engine::kTimeSlack))) +
                          " s";
    if (progress) progress->setFillAmount(static_cast<float>(played_ / seconds));
}

void TestAdvertPanel::onDestroy() {
    if (answer_) stop(engine::ShowResult::Skipped);
}

void TestAdvertPanel::end(engine::ShowResult result) {
    if (!answer_) return;
    stop(result);
    world().destroy(gameObject());
}

void TestAdvertPanel::stop(engine::ShowResult result) {
    auto answer = std::exchange(answer_, {});
    // Restored before answering, so the callback runs at the game's own scale and a scale it sets
    // is kept.
    world().time().timeScale = scaleBefore_;
    answer(result);
}

}  // namespace app
