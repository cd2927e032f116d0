#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/Input.hpp"
#include "platform/reflect/Registry.hpp"
#include "platform/scene/World.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/UIEvents.hpp"

namespace uitest {

using namespace engine;

// Records the bound operations that reach it.
struct Probe : Component {
    std::vector<std::string> calls;
    void Ping() { calls.push_back("Ping"); }
    void Count(int n) { calls.push_back("Count " + std::to_string(n)); }
    void Scale(float f) { calls.push_back("Scale " + formatFloat(f)); }
    void Aim(GameObject* g) { calls.push_back("Aim " + (g ? g->name() : std::string("none"))); }
};

// Inline: the header is in several files of one test program, and a type registers once.
[[maybe_unused]] inline const bool kProbeRegistered = define<Probe>("UiProbe")
                                                          .op("Ping", &Probe::Ping)
                                                          .op("Count", &Probe::Count)
                                                          .op("Scale", &Probe::Scale)
                                                          .op("Aim", &Probe::Aim);

// A reference-sized canvas with input, and helpers to place boxes by screen rectangle.
class UiFixture : public ::testing::Test {
  protected:
    World world;
    Input& input = world.system<Input>();
    GameObject& canvasObject = world.createObject("Canvas");
    Canvas& canvas = canvasObject.addComponent<Canvas>();
    UIEvents& ui = world.system<UIEvents>();
    GameObject& target = world.createObject("Target");
    Probe& probe = target.addComponent<Probe>();

    // An object placed at a screen rectangle relative to its parent's top-left corner.
    GameObject& box(const std::string& name, Rect at, GameObject* parent = nullptr) {
        GameObject& go = world.createObject(name, &(parent ? *parent : canvasObject).transform());
        auto& rt = go.addComponent<RectTransform>();
        rt.anchorMin = rt.anchorMax = rt.pivot = {0, 1};
        rt.anchoredPosition = {at.x, -at.y};
        rt.sizeDelta = {at.w, at.h};
        return go;
    }
    Image& image(const std::string& name, Rect at, GameObject* parent = nullptr) {
        return box(name, at, parent).addComponent<Image>();
    }
    // A button with an image that calls Target:UiProbe.Count with its number, from 1.
    Button& button(const std::string& name, Rect at, GameObject* parent = nullptr) {
        GameObject& go = box(name, at, parent);
        go.addComponent<Image>();
        auto& b = go.addComponent<Button>();
        b.onClick = {"Target:UiProbe.Count " + std::to_string(++buttons_)};
        return b;
    }
    std::string calls() const {
        std::string out;
        for (auto& c : probe.calls) out += (out.empty() ? "" : ", ") + c;
        return out;
    }
    void tap(Vec2 at) {
        input.queueDown(at);
        input.queueUp(at);
        world.step(0.02);
    }
    void press(Vec2 at) {
        input.queueDown(at);
        world.step(0.02);
    }
    void release(Vec2 at) {
        input.queueUp(at);
        world.step(0.02);
    }

  private:
    int buttons_ = 0;
};

}  // namespace uitest
