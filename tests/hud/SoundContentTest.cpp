// The game's own sounds and songs, as content/ makes them: every one loads, none clips, all
// sit near the same loudness, and the sound hub and the music templates name them all.
//
// To listen: HILLHOLD_AUDIO_OUT=/tmp/hillhold-audio build/dev/tests/SoundContentTest
// writes every clip there as a 16-bit WAV (songs twice over, to hear the loop point).

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>

#include "hud/AudioManager.hpp"
#include "hud/musicSong.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/audio/Loudness.hpp"
#include "platform/content/ContentLibrary.hpp"
#include "platform/scene/World.hpp"

using namespace engine;
using hillhold::AudioManager;
using hillhold::musicSong;

namespace {

constexpr double kMusicVolume = 0.8;  // what musicSong sets its source to
constexpr double kTarget = -18;       // LUFS, as the game plays it

void put(std::string& b, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) b += static_cast<char>(v >> (8 * i) & 0xff);
}

void writeWav(const std::string& path, const std::vector<float>& s, int rate, int times) {
    std::string data;
    for (int t = 0; t < times; ++t)
        for (float v : s)
            put(data, static_cast<uint32_t>(static_cast<int16_t>(std::lround(v * 32767))), 2);
    std::string b = "RIFF";
    put(b, static_cast<uint32_t>(36 + data.size()), 4);
    b += "WAVEfmt ";
    put(b, 16, 4), put(b, 1, 2), put(b, 1, 2), put(b, static_cast<uint32_t>(rate), 4);
    put(b, static_cast<uint32_t>(rate * 2), 4), put(b, 2, 2), put(b, 16, 2);
    b += "data";
    put(b, static_cast<uint32_t>(data.size()), 4);
    std::ofstream(path, std::ios::binary) << b << data;
}

class SoundContentTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        content = new ContentLibrary;
        content->load("content");
    }
    static void TearDownTestSuite() { delete content; }
    static bool isSong(const AudioClip& c) {
        for (const char* t : {"MenuMusic", "BattleMusic"}) {
            World w;
            auto& go = w.instantiate(*content->findTemplate(t), {});
            for (const AudioClip* s : go.getComponent<musicSong>()->GameSongClip)
                if (s == &c) return true;
        }
        return false;
    }
    static inline ContentLibrary* content = nullptr;
};

TEST_F(SoundContentTest, EveryClipStaysUnderThePeakCeilingNearTheSameLoudness) {
    const char* out = std::getenv("HILLHOLD_AUDIO_OUT");
    const auto clips = content->assets().all<AudioClip>();
    ASSERT_GE(clips.size(), 50u);
    std::printf("%-16s %7s %9s %9s %8s %8s\n", "clip", "seconds", "LUFS-I", "LUFS-M", "dBTP",
                "RMS dB");
    for (const AudioClip* c : clips) {
        const auto& s = c->samples();
        ASSERT_FALSE(s.empty()) << c->name();
        const bool song = isSong(*c);
        // Songs play at the music source's volume.
        std::vector<float> heard = s;
        if (song)
            for (float& v : heard) v *= static_cast<float>(kMusicVolume);
        const Loudness m = measureLoudness(heard, c->sampleRate());
        std::printf("%-16s %7.2f %9.1f %9.1f %8.1f %8.1f\n", c->name().c_str(), c->length(),
                    m.integrated, m.maxMomentary, m.truePeak, m.rms);
        EXPECT_LE(measureLoudness(s, c->sampleRate()).truePeak, -1.0 + 0.05) << c->name();
        if (song) {
            EXPECT_NEAR(m.integrated, kTarget, 1.0) << c->name();
            // The loop point: the last sample leads on to the first as smoothly as any two.
            float step = 0;
            for (size_t i = 1; i < s.size(); ++i) step = std::max(step, std::fabs(s[i] - s[i - 1]));
            EXPECT_LE(std::fabs(s.front() - s.back()), step) << c->name();
        } else {
            // Effects sit around the music: quiet clicks a few LU under, big moments a little over.
            EXPECT_GE(m.maxMomentary, kTarget - 7) << c->name();
            EXPECT_LE(m.maxMomentary, kTarget + 3) << c->name();
        }
        if (out)
            writeWav(std::string(out) + "/" + c->name() + ".wav", s, c->sampleRate(), song ? 2 : 1);
    }
}

TEST_F(SoundContentTest, TheSoundHubNamesEverySoundAndEachListHasDistinctVariants) {
    World world;
    auto& go = world.instantiate(*content->findTemplate("SoundHub"), {});
    const AudioManager* hub = go.getComponent<AudioManager>();
    ASSERT_NE(hub, nullptr);
    for (const auto* list :
         {&hub->HitSounds, &hub->EnemyHitSounds, &hub->SpawnbuttonClip, &hub->buttonClip,
          &hub->DieClip, &hub->negativeSounds, &hub->GoblinDieClip, &hub->SwishClips,
          &hub->ChaChingClips, &hub->BuyClips, &hub->UpgradeShopClips}) {
        ASSERT_GE(list->size(), 3u);
        std::set<std::vector<float>> distinct;
        for (const AudioClip* c : *list) {
            ASSERT_NE(c, nullptr);
            distinct.insert(c->samples());
        }
        EXPECT_EQ(distinct.size(), list->size()) << (*list)[0]->name();
    }
    for (const AudioClip* c :
         {hub->GameoverClip, hub->GameCompletedClip, hub->AttackClip, hub->DefendClip,
          hub->BuildPlayer, hub->PlayerShoot, hub->ArrowHit, hub->EnergySound, hub->FireSpell,
          hub->RockFall, hub->TickTock, hub->UpgradeSound})
        EXPECT_NE(c, nullptr);
    for (const auto* s :
         {&hub->playerAttackAudioSource, &hub->EnemyAttackAudioSource, &hub->SpawnbuttonClick,
          &hub->buttonClick, &hub->DieAudoSource, &hub->GobilnDieAudoSource,
          &hub->negativebuttonSounds, &hub->swishNoises, &hub->MoneySound, &hub->BuySound,
          &hub->UpgradeShopSound, &hub->GameoverAS, &hub->GameCompletedAS})
        EXPECT_TRUE(*s);

    // One menu song and at least three battle songs, on a looping source.
    for (const auto& [t, songs] : {std::pair{"MenuMusic", 1u}, std::pair{"BattleMusic", 3u}}) {
        auto& m = world.instantiate(*content->findTemplate(t), {});
        const musicSong* music = m.getComponent<musicSong>();
        ASSERT_NE(music, nullptr) << t;
        EXPECT_GE(music->GameSongClip.size(), songs) << t;
        ASSERT_TRUE(music->GameSongsAS) << t;
        EXPECT_TRUE(music->GameSongsAS->loop) << t;
    }
}

}  // namespace
