/*
 * Checks that the stored mute setting, the listener volume and the toggle's icon stay in step,
 * from a scene's first frame through presses and scene changes. The fixture gives its world one
 * audio hub and wires the toggle by hand; a world step then lets the component find the hub and
 * apply the setting, after which a test calls PauseMusic. Results are read from the settings store
 * and the mixer, which belong to the world and so carry over from scene to scene. The last test
 * takes the same path through loaded JSON, where fields and button bindings are given by name.
 */
#include "sound/MusicManager.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio/AudioMixer.hpp"
#include "platform/audio/NullAudioBackend.hpp"
#include "platform/content/ContentLibrary.hpp"
#include "platform/content/SceneManager.hpp"
#include "platform/content/TempContent.hpp"
#include "platform/scene/World.hpp"
#include "platform/services/SettingsStore.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "sound/AudioManager.hpp"

using namespace engine;
using hillhold::AudioManager;
using hillhold::MusicManager;

namespace {

class MusicManagerTest : public ::testing::Test {
  protected:
    // The hub is in place before a test body runs, so a test that only calls toggle() has one to
    // find in its first step.
    void SetUp() override { world.createObject("Audio").addComponent<AudioManager>(); }
    // A toggle whose button shows its state on the image beside it.
    MusicManager& toggle() {
        // The fields are set after addComponent, so the toggle shows nothing until the caller
        // steps the world.
        GameObject& button = world.createObject("Toggle");
        image = &button.addComponent<Image>();
        auto& b = button.addComponent<Button>();
        b.targetGraphic = image;
        auto& m = world.createObject("Music").addComponent<MusicManager>();
        m.MusicToggleButton = &b;
        m.musicOnSprite = &on;
        m.musicOffSprite = &off;
        return m;
    }
    float volume() { return world.system<AudioMixer>().listenerVolume(); }

    World world;
    // Bound to a system inside world, so world has to be declared above it.
    SettingsStore& store = world.system<SettingsStore>();
    Sprite on{"on", "art/ui.svg", {0, 0, 8, 8}};
    Sprite off{"off", "art/ui.svg", {8, 0, 8, 8}};
    Image* image = nullptr;
};

TEST_F(MusicManagerTest, BeginFindsTheHubAndAppliesTheMutedSetting) {
    // The rows cover an absent key, which counts as unmuted, and the value 4, which mutes just as
    // 1 does: volume 0 and the off sprite.
    struct Case {
        bool present;
        int muted;
        float volume;
        bool showsOff;
    } cases[] = {{false, 0, 1, false}, {true, 0, 1, false}, {true, 1, 0, true}, {true, 4, 0, true}};
    for (const auto& c : cases) {
        World w;
        auto& hub = w.createObject("Audio").addComponent<AudioManager>();
        if (c.present) w.system<SettingsStore>().setInt("Muted", c.muted);
        // 0.5 is neither of the expected volumes, so a 1 as well as a 0 afterwards proves that the
        // volume was written.
        w.system<AudioMixer>().setListenerVolume(0.5f);
        GameObject& button = w.createObject("Toggle");
        auto& img = button.addComponent<Image>();
        auto& m = w.createObject("Music").addComponent<MusicManager>();
        m.MusicToggleButton = &button.addComponent<Button>();
        m.musicOnSprite = &on;
        m.musicOffSprite = &off;
        w.step(0.02);
        EXPECT_EQ(m.music.get(), &hub);
        EXPECT_FLOAT_EQ(w.system<AudioMixer>().listenerVolume(), c.volume) << c.muted;
        // Without a target graphic the button's own image shows the state.
        EXPECT_EQ(img.sprite, c.showsOff ? &off : &on) << c.muted;
    }
}

TEST_F(MusicManagerTest, PauseMusicFlipsTheSettingTheVolumeAndTheIcon) {
    auto& m = toggle();
    world.step(0.02);
    // Nothing is stored yet, which means unmuted at volume 1. The two presses below then take the
    // setting to 1 and back to 0.
    ASSERT_EQ(volume(), 1.0f);
    m.PauseMusic();
    EXPECT_EQ(store.getInt("Muted"), 1);
    EXPECT_FLOAT_EQ(volume(), 0.0f);
    EXPECT_EQ(image->sprite, &off);
    m.PauseMusic();
    EXPECT_EQ(store.getInt("Muted"), 0);
    EXPECT_FLOAT_EQ(volume(), 1.0f);
    EXPECT_EQ(image->sprite, &on);
}

TEST_F(MusicManagerTest, AMuteOutlivesTheSceneThatChoseIt) {
    auto& m = toggle();
    world.step(0.02);
    // m belongs to the scene cleared next and is not used after this line; the silence has to last
    // in the mixer without it.
    m.PauseMusic();
    world.clearScene();  // the next scene has no toggle
    world.createObject("Battle");
    world.step(0.02);
    EXPECT_FLOAT_EQ(volume(), 0.0f);
}

// Does without the fixture, whose SetUp would add a hub. The setting is applied with no hub, but a
// press leaves it at 1, because the toggling goes through the hub.
TEST(MusicManagerAlone, WithoutAHubOrAButtonItStillAppliesTheSetting) {
    World world;
    auto& store = world.system<SettingsStore>();
    store.setInt("Muted", 1);
    auto& m = world.createObject("Music").addComponent<MusicManager>();
    world.step(0.02);
    EXPECT_EQ(m.music, nullptr);
    EXPECT_FLOAT_EQ(world.system<AudioMixer>().listenerVolume(), 0.0f);
    m.PauseMusic();  // nothing to toggle through
    EXPECT_EQ(store.getInt("Muted"), 1);
}

TEST_F(MusicManagerTest, InASceneThatBringsItsOwnHubTheToggleTalksToTheSurvivor) {
    // Taken before the clear: the hub from SetUp survives clearScene, and this reference tells it
    // apart once the scene has added a second AudioManager.
    Ref<AudioManager> live = AudioManager::instance;
    world.clearScene();
    auto& m = toggle();
    {
        // The scene brings its own hub, listed before the survivor's turn.
        World::Batch scene(world);
        world.createObject("Audio").addComponent<AudioManager>();
        scene.commit();
    }
    world.step(0.02);
    EXPECT_EQ(m.music, live);
    m.PauseMusic();
    EXPECT_EQ(store.getInt("Muted"), 1);
}

// The whole path through content: fields by name, the button's binding, two scene loads.
TEST(MusicManagerContent, TheToggleButtonMutesThisSceneAndTheNextOne) {
    // Only Start has a hub and only Menu has a toggle, so the second onClick entry in Menu must
    // reach an object that came with an earlier scene. Battle has neither. The click source has
    // playOnAwake off, so it makes no sound until the button is pressed.
    const TempContent files({
        {"manifest.json", R"({"scenes": [{"build": 0, "file": "Start.json"},
                                         {"build": 1, "file": "Menu.json"},
                                         {"build": 2, "file": "Battle.json"}],
                              "sprites": ["ui.json"], "clips": ["clips.json"]})"},
        {"ui.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="8"/>)"},
        {"ui.json", R"({"image": "ui.svg", "sprites": {"on": {"rect": [0, 0, 8, 8]},
                                                       "off": {"rect": [8, 0, 8, 8]}}})"},
        {"clips.json", R"({"clips": [{"name": "click", "length": 0.1}]})"},
        {"Start.json", R"({"objects": [{"name": "Audio", "components": [
            {"type": "AudioManager", "buttonClick": "Audio/Click", "buttonClip": ["click"]}],
            "children": [{"name": "Click", "components": [
                {"type": "AudioSource", "playOnAwake": false}]}]}]})"},
        {"Menu.json", R"({"objects": [
            {"name": "Toggle", "components": [{"type": "Image", "sprite": "on"},
                {"type": "Button", "targetGraphic": "Toggle",
                 "onClick": ["Music:MusicManager.PauseMusic", "Audio:AudioManager.ClickButtonSound"]}]},
            {"name": "Music", "components": [{"type": "MusicManager", "MusicToggleButton": "Toggle",
                "musicOnSprite": "on", "musicOffSprite": "off"}]}]})"},
        {"Battle.json", R"({"objects": [{"name": "Field"}]})"},
    });
    // Declared before world and therefore destroyed after it, as the world's objects use the
    // sprites and clips held here.
    ContentLibrary content;
    content.load(files.dir());
    World world;
    auto& scenes = world.system<SceneManager>();
    scenes.setContent(content);
    // Start comes first because Menu's button names the Audio object that Start brings.
    scenes.loadScene(0);
    scenes.loadScene(1);
    world.step(0.02);
    auto& mixer = world.system<AudioMixer>();
    EXPECT_FLOAT_EQ(mixer.listenerVolume(), 1.0f);

    world.find("Toggle")->getComponent<Button>()->press();
    EXPECT_EQ(world.system<SettingsStore>().getInt("Muted"), 1);
    EXPECT_FLOAT_EQ(mixer.listenerVolume(), 0.0f);
    EXPECT_EQ(world.find("Toggle")->getComponent<Image>()->sprite->name(), "off");
    auto plays = mixer.nullBackend()->takePlays();
    // One press gives one play, and it is recorded although the same press has silenced the
    // listener.
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].sourcePath, "Audio/Click");

    // With no toggle in this scene, the volume of 0 can only have been kept from the scene before,
    // and the hub must have survived a second load.
    scenes.loadScene(2);
    world.step(0.02);
    EXPECT_FLOAT_EQ(mixer.listenerVolume(), 0.0f);
    EXPECT_NE(AudioManager::instance, nullptr);
}

}  // namespace
