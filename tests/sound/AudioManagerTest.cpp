/*
 * Calls an AudioManager's operations by name through the reflection registry and checks the plays
 * the mixer's null backend recorded: source path, clip, volume and one-shot flag. The fixture
 * gives the hub one child object per source, and tables of member pointers then tie each operation
 * to the source and the clip field or list it must use. Further tests cover missing clips and
 * sources, overlapping plays, the stored mute key, and the static instance across a scene clear
 * and a second hub.
 */
#include "sound/AudioManager.hpp"

#include <gtest/gtest.h>

#include <deque>
#include <set>
#include <string>
#include <vector>

#include "platform/audio/AudioMixer.hpp"
#include "platform/audio/NullAudioBackend.hpp"
#include "platform/reflect/Registry.hpp"
#include "platform/scene/World.hpp"
#include "platform/services/SettingsStore.hpp"

using namespace engine;
using hillhold::AudioManager;

namespace {

using SourceField = AudioManager::Source AudioManager::*;
using ClipField = AudioManager::Clip AudioManager::*;
using ListField = AudioManager::ClipList AudioManager::*;

// Each string becomes a child object's name and so the end of the path in a play record:
// "GameoverAS" gives "Audio/GameoverAS". The source names in the case tables below must match
// these exactly.
const std::vector<std::pair<const char*, SourceField>> kSources = {
    {"playerAttackAudioSource", &AudioManager::playerAttackAudioSource},
    {"EnemyAttackAudioSource", &AudioManager::EnemyAttackAudioSource},
    {"SpawnbuttonClick", &AudioManager::SpawnbuttonClick},
    {"buttonClick", &AudioManager::buttonClick},
    {"DieAudoSource", &AudioManager::DieAudoSource},
    {"GobilnDieAudoSource", &AudioManager::GobilnDieAudoSource},
    {"negativebuttonSounds", &AudioManager::negativebuttonSounds},
    {"swishNoises", &AudioManager::swishNoises},
    {"MoneySound", &AudioManager::MoneySound},
    {"BuySound", &AudioManager::BuySound},
    {"UpgradeShopSound", &AudioManager::UpgradeShopSound},
    {"GameoverAS", &AudioManager::GameoverAS},
    {"GameCompletedAS", &AudioManager::GameCompletedAS},
};

class AudioManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        GameObject& go = world.createObject("Audio");
        hub = &go.addComponent<AudioManager>();
        // Each source on its own child, so a play's path tells which source it used.
        for (const auto& [name, field] : kSources) {
            auto& s = world.createObject(name, &go.transform()).addComponent<AudioSource>();
            // Leaves the operations under test as the only cause of plays.
            s.playOnAwake = false;
            hub->*field = &s;
        }
    }
    // The hub keeps pointers to these clips, so they live in a deque, where emplace_back leaves
    // existing elements in place; a growing vector would move them.
    AudioClip& clip(const std::string& name) { return clips.emplace_back(name, 0.5f); }
    // The fatal assertion returns from this helper only, before info is dereferenced; the calling
    // test carries on with its next statement.
    void call(const char* op) {
        const OpInfo* info = Registry::instance().find("AudioManager")->op(op);
        ASSERT_NE(info, nullptr) << op;
        callOp(*hub, *info, Value());
    }
    // Taking the record also empties it, so each call returns just the plays since the last one;
    // the loops below count on that.
    std::vector<PlayRecord> plays() {
        return world.system<AudioMixer>().nullBackend()->takePlays();
    }

    World world;
    AudioManager* hub = nullptr;
    std::deque<AudioClip> clips;
};

TEST_F(AudioManagerTest, EachFixedSoundPlaysItsClipAsAOneShotOnItsSource) {
    struct Case {
        const char* op;
        const char* source;
        ClipField clip;
    } cases[] = {
        {"FireSpellSound", "playerAttackAudioSource", &AudioManager::FireSpell},
        {"ArrowHitSound", "playerAttackAudioSource", &AudioManager::ArrowHit},
        {"GameOverSound", "GameoverAS", &AudioManager::GameoverClip},
        {"tickTockSound", "GameCompletedAS", &AudioManager::TickTock},
        {"upgradeSound", "GameCompletedAS", &AudioManager::UpgradeSound},
        {"GameCompletedSound", "GameCompletedAS", &AudioManager::GameCompletedClip},
        {"AttackSound", "GameCompletedAS", &AudioManager::AttackClip},
        {"DefendSound", "GameCompletedAS", &AudioManager::DefendClip},
        {"energySound", "GameCompletedAS", &AudioManager::EnergySound},
        {"BuildPlayerSound", "GameCompletedAS", &AudioManager::BuildPlayer},
        {"PlayerShootSound", "GameCompletedAS", &AudioManager::PlayerShoot},
        {"RockfallSound", "GameCompletedAS", &AudioManager::RockFall},
    };
    // Every field is filled before the first call, so an operation reading the wrong field shows
    // up as a wrong clip name. The source path alone could not tell, since nine of the twelve
    // cases share GameCompletedAS.
    for (const auto& c : cases) hub->*c.clip = &clip(std::string(c.op) + ".wav");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.op);
        call(c.op);
        auto got = plays();
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].sourcePath, std::string("Audio/") + c.source);
        EXPECT_EQ(got[0].clip, std::string(c.op) + ".wav");
        EXPECT_FLOAT_EQ(got[0].volume, 1.0f);
        EXPECT_TRUE(got[0].oneShot);
    }
}

TEST_F(AudioManagerTest, EachRandomSoundPicksFromItsWholeListOnItsSource) {
    struct Case {
        const char* op;
        const char* source;
        ListField list;
    } cases[] = {
        {"playerHitSounds", "playerAttackAudioSource", &AudioManager::HitSounds},
        {"EnemyHitsounds", "EnemyAttackAudioSource", &AudioManager::EnemyHitSounds},
        {"MoneySounds", "MoneySound", &AudioManager::ChaChingClips},
        {"BuyingSounds", "BuySound", &AudioManager::BuyClips},
        {"UpgradingSounds", "UpgradeShopSound", &AudioManager::UpgradeShopClips},
        {"GoblinDieSounds", "GobilnDieAudoSource", &AudioManager::GoblinDieClip},
        {"DieSounds", "DieAudoSource", &AudioManager::DieClip},
        {"SwishNoises", "swishNoises", &AudioManager::SwishClips},
        {"ClickButtonSound", "buttonClick", &AudioManager::buttonClip},
        {"SpawnButtonSound", "SpawnbuttonClick", &AudioManager::SpawnbuttonClip},
        {"NegativeButtonSounds", "negativebuttonSounds", &AudioManager::negativeSounds},
    };
    // Clips are named after their operation plus 0, 1 or 2, so a pick from another operation's
    // list is recognisable too.
    for (const auto& c : cases)
        for (int i = 0; i < 3; ++i)
            (hub->*c.list).push_back(&clip(std::string(c.op) + std::to_string(i)));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.op);
        std::set<std::string> heard;
        // Enough draws to make a miss negligible: with even, independent picks, the chance that
        // one of three clips never comes up in 60 is about 3 * (2/3)^60, below one in ten billion.
        for (int i = 0; i < 60; ++i) call(c.op);
        auto got = plays();
        ASSERT_EQ(got.size(), 60u);
        for (const auto& p : got) {
            EXPECT_EQ(p.sourcePath, std::string("Audio/") + c.source);
            EXPECT_TRUE(p.oneShot);
            EXPECT_FLOAT_EQ(p.volume, 1.0f);
            heard.insert(p.clip);
        }
        // Every entry, the last one too, and nothing from outside the list.
        EXPECT_EQ(heard, (std::set<std::string>{std::string(c.op) + "0", std::string(c.op) + "1",
                                                std::string(c.op) + "2"}));
    }
}

TEST_F(AudioManagerTest, MissingClipsListsAndSourcesPlayNothing) {
    hub->buttonClip.clear();
    // With a single null entry, whichever index is picked yields no clip, unlike the empty list
    // above, which has nothing to pick.
    hub->HitSounds = {nullptr};
    hub->FireSpell = nullptr;
    hub->MoneySound = nullptr;
    // A real clip is supplied here, so the null source is the only reason for silence.
    hub->ChaChingClips = {&clip("coin")};
    for (const char* op : {"ClickButtonSound", "playerHitSounds", "FireSpellSound", "MoneySounds"})
        call(op);
    EXPECT_TRUE(plays().empty());
}

TEST_F(AudioManagerTest, SoundsInTheSameFrameOverlap) {
    hub->buttonClip = {&clip("click")};
    call("ClickButtonSound");
    // No world step comes between the two calls, so both fall in one frame and the first voice is
    // still counted when the second starts.
    call("ClickButtonSound");
    EXPECT_EQ(plays().size(), 2u);
    EXPECT_EQ(world.system<AudioMixer>().voiceCount(), 2u) << "neither click cuts the other";
}

TEST_F(AudioManagerTest, ToggleFlipsTheMutedKeyAndNothingElse) {
    auto& store = world.system<SettingsStore>();
    struct Case {
        bool present;
        int before, after;
    } cases[] = {{false, 0, 1}, {true, 0, 1}, {true, 1, 0}, {true, 5, 0}};
    // A missing key counts as 0 and becomes 1. The 5 shows that a nonzero value goes to 0, which 1
    // - value would turn into -4.
    for (const auto& c : cases) {
        // Starting from an empty store lets the size check below prove that no second key was
        // written.
        store.deleteAll();
        if (c.present) store.setInt("Muted", c.before);
        call("ToggleSoundon");
        // The default of -1 keeps a key that was never written distinct from a stored 0.
        EXPECT_EQ(store.getInt("Muted", -1), c.after) << c.before;
        EXPECT_EQ(store.values().size(), 1u);
    }
    // The last case left 0 in the store, so these two calls go 0, 1, 0.
    call("ToggleSoundon");
    call("ToggleSoundon");
    EXPECT_EQ(store.getInt("Muted"), 0) << "twice leaves it as it was";
    EXPECT_FLOAT_EQ(world.system<AudioMixer>().listenerVolume(), 1.0f)
        << "the toggle alone changes no volume";
}

TEST_F(AudioManagerTest, TheFirstHubSurvivesLoadsAndLaterCopiesRemoveThemselves) {
    EXPECT_EQ(AudioManager::instance.get(), hub);
    hub->buttonClip = {&clip("click")};
    world.clearScene();
    ASSERT_EQ(AudioManager::instance.get(), hub);
    EXPECT_NE(world.find("Audio/buttonClick"), nullptr) << "its sources go along";

    // Reads as null once its object is destroyed, which is how the copy's removal is seen below.
    Ref<GameObject> copy;
    {
        World::Batch scene(world);
        GameObject& go = world.createObject("Audio");
        go.addComponent<AudioManager>();
        copy = &go;
        scene.commit();
    }
    // Checked before any step: the second hub must not take over the instance even while it still
    // exists.
    EXPECT_EQ(AudioManager::instance.get(), hub);
    world.step(0.02);
    EXPECT_EQ(copy, nullptr);
    EXPECT_EQ(world.findAll<AudioManager>(), std::vector<AudioManager*>{hub});
    // The clip was assigned before the scene was cleared, so one play shows that the surviving hub
    // kept both its list and its source.
    AudioManager::instance->ClickButtonSound();
    EXPECT_EQ(plays().size(), 1u);
}

}  // namespace
