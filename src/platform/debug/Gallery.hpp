#pragma once

#include <string>
#include <vector>

#include "platform/anim/AnimatorGraph.hpp"
#include "platform/math/Vec.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"

namespace engine {

class AudioClip;
class AudioSource;
class GameObject;
class RectTransform;
class Sprite;
class Text;

// The artist's and reviewer's page: lays out every sprite of the loaded content in a grid
// (scaled down to its cell when larger), then every state of every animator graph playing
// its frames over and over (named "Graph (State)"; a clip that does not loop holds its last
// frame a moment), a page at a time; and plays any clip on request. Whatever the content
// holds shows up, so it keeps up as art is added.
class Gallery : public Component {
  public:
    int columns = 12;
    int rows = 7;
    float cell = 1.4f;         // world units from one item's centre to the next
    float holdSeconds = 0.6f;  // a clip that does not loop holds its last frame this long
    int page = 0;              // shown now, from 0
    Ref<Text> caption;         // what the page shows; none: not written
    // A screen-filling UI object under a canvas that gets each shown piece's name under it
    // (the camera's view mapped onto a 1920 x 1080 canvas); none: no names.
    Ref<RectTransform> labels;
    std::string playing;  // the clip started last

    void begin() override;
    void tick() override;

    void NextPage();
    void PreviousPage();
    // Plays the clip of that index (clips in content order), or the one after the last.
    void PlayClip(int index);
    void PlayNextClip();

    int pageCount() const;

  private:
    struct Item {
        GameObject* object = nullptr;
        const AnimatorGraph::Clip* clip = nullptr;  // none: a still sprite
        Vec2 centring;  // from the picture's middle to its pivot, as drawn
        GameObject* label = nullptr;
    };
    void placeLabel(const Item& item, Vec3 cellCentre);
    void add(const std::string& name, const Sprite* first, const AnimatorGraph::Clip* clip);
    void layOut();

    std::vector<Item> items_;
    std::vector<const AudioClip*> clips_;
    AudioSource* speaker_ = nullptr;
    int clip_ = -1;
    float time_ = 0;
};

}  // namespace engine
