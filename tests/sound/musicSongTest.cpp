/*
 * Checks the component that picks one clip from its list and plays it when the scene begins. Scene
 * wires a source, three clips and, if asked, a profile with the music switch; the first world step
 * then makes the pick, and the null audio backend reports it. Each call of plays() takes the
 * records away, so the next call shows only what was played since.
 */
#include "sound/musicSong.hpp"

#include <gtest/gtest.h>

#include <deque>
#include <set>
#include <string>
#include <vector>

#include "core/GameManager.hpp"
#include "platform/audio/AudioMixer.hpp"
#include "platform/audio/NullAudioBackend.hpp"
#include "platform/scene/World.hpp"

using namespace engine;
using hillhold::GameManager;
using hillhold::musicSong;

namespace {

// Nothing has been stepped when the constructor returns, so a test can still empty the list or
// unhook the source before the song is chosen.
struct Scene {
    explicit Scene(uint64_t seed = 1, bool profile = true, bool musicOn = true) : world(seed) {
        if (profile) world.createObject("Profile").addComponent<GameManager>().IsMusicOn = musicOn;
        GameObject& go = world.createObject("Music");
        source = &go.addComponent<AudioSource>();
        source->playOnAwake = false;
        song = &go.addComponent<musicSong>();
        song->GameSongsAS = source;
        for (const char* name : {"march", "ballad", "reel"}) {
            // A deque keeps its elements in place when it grows at the end, so the pointers stored
            // in GameSongClip stay valid; a vector could move the clips.
            clips.emplace_back(name, 2.0f);
            song->GameSongClip.push_back(&clips.back());
        }
    }
    std::vector<PlayRecord> plays() {
        return world.system<AudioMixer>().nullBackend()->takePlays();
    }

    World world;
    std::deque<AudioClip> clips;
    AudioSource* source = nullptr;
    musicSong* song = nullptr;
};

TEST(musicSong, OneSongStartsAtBeginLoudOrSilentAsTheMusicSwitchSays) {
    // Without a profile the music counts as switched on, hence 0.8 in the last row.
    struct Case {
        bool profile, musicOn;
        float volume;
    } cases[] = {{true, true, 0.8f}, {true, false, 0.0f}, {false, false, 0.8f}};
    for (const auto& c : cases) {
        Scene s(1, c.profile, c.musicOn);
        s.world.step(0.02);
        EXPECT_FLOAT_EQ(s.source->volume, c.volume);
        auto got = s.plays();
        ASSERT_EQ(got.size(), 1u) << "the song starts even when silent";
        EXPECT_FALSE(got[0].oneShot);
        EXPECT_EQ(got[0].sourcePath, "Music");
        EXPECT_EQ(s.source->clip->name(), got[0].clip);
        EXPECT_TRUE(s.source->isPlaying());
    }
}

TEST(musicSong, PlaysOnceAndStartsNoFurtherSong) {
    Scene s;
    s.world.step(0.02);
    s.plays();
    // 300 steps of 0.02 s make 6 s, three times the length of a 2 s clip, so a repeat or a second
    // song would show up.
    for (int i = 0; i < 300; ++i) s.world.step(0.02);
    EXPECT_TRUE(s.plays().empty());
    EXPECT_FALSE(s.source->isPlaying());
}

TEST(musicSong, PicksAnySongOfTheList) {
    std::set<std::string> heard;
    // A world gives one pick, so the variety has to come from the seeds.
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        Scene s(seed);
        s.world.step(0.02);
        for (const auto& p : s.plays()) heard.insert(p.clip);
    }
    EXPECT_EQ(heard, (std::set<std::string>{"march", "ballad", "reel"}));
}

TEST(musicSong, AnEmptyListOrAMissingSourcePlaysNothing) {
    Scene empty;
    empty.song->GameSongClip.clear();
    Scene unwired;
    unwired.song->GameSongsAS = nullptr;
    for (Scene* s : {&empty, &unwired}) {
        s->world.step(0.02);
        EXPECT_TRUE(s->plays().empty());
    }
}

TEST(musicSong, IsTheScenesLookedUpController) {
    Scene s;
    // No step has run, so the lookup must work before the component begins.
    EXPECT_EQ(musicSong::Instance(), s.song);
}

}  // namespace
