#include "platform/audio/ClipLoader.hpp"

#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <sstream>
#include <vector>

#include "platform/audio/AudioClip.hpp"
#include "platform/audio/ClipRecipe.hpp"
#include "platform/audio/WavReader.hpp"
#include "platform/content/AssetLibrary.hpp"
#include "platform/content/JsonFile.hpp"
#include "platform/render/JsonFields.hpp"

namespace engine {

namespace {

struct WaveName {
    const char* name;
    ClipRecipe::Wave wave;
};
constexpr WaveName kWaves[] = {{"sine", ClipRecipe::Wave::Sine},
                               {"square", ClipRecipe::Wave::Square},
                               {"triangle", ClipRecipe::Wave::Triangle},
                               {"saw", ClipRecipe::Wave::Saw},
                               {"noise", ClipRecipe::Wave::Noise}};

// A number within [min, max], or above min when min itself is excluded.
float ranged(const JsonFields& f, const char* key, float fallback, float min, bool minIncluded,
             float max) {
    const float v = f.number(key, fallback);
    if (v < min || (!minIncluded && v == min) || v > max) {
        std::ostringstream why;
        why << "expected a number " << (minIncluded ? "from " : "above ") << min
            << (minIncluded ? " to " : " up to ") << max << ", found " << v;
        f.fail(key, why.str());
    }
    return v;
}

// An integer within [min, max]; one beyond an int is out of range too, not wrapped.
int rangedInt(const JsonFields& f, const char* key, int fallback, int min, int max) {
    const auto* j = f.find(key);
    if (!j) return fallback;
    if (!j->is_number_integer()) f.integer(key);  // not an integer: its own message
    const auto v = jsonfile::intOf(*j);
    if (!v || *v < min || *v > max)
        f.fail(key, "expected an integer from " + std::to_string(min) + " to " +
                        std::to_string(max) + ", found " + jsonfile::excerpt(*j));
    return *v;
}

std::unique_ptr<AudioClip> fromFile(const JsonFields& f, const std::string& name,
                                    const std::string& contentDir) {
    f.allowOnly({"name", "file", "volume"});
    const std::string rel = f.string("file");
    const float volume = ranged(f, "volume", 1, 0, true, 1);
    std::string bytes, why;
    if (!jsonfile::readBytes(contentDir.empty() ? "." : contentDir, rel, bytes, why))
        f.fail("file", rel + ": " + why);
    WavData wav;
    if (!readWav(bytes, wav, why)) f.fail("file", rel + ": " + why);
    if (volume != 1)
        for (float& s : wav.samples) s *= volume;
    const float length =
        static_cast<float>(wav.samples.size()) / static_cast<float>(wav.sampleRate);
    return std::make_unique<AudioClip>(name, length, wav.sampleRate, std::move(wav.samples));
}

std::unique_ptr<AudioClip> fromRecipe(const JsonFields& f, const std::string& name) {
    f.allowOnly({"name", "length", "wave", "freq", "freqEnd", "attack", "decay", "volume",
                 "sampleRate", "seed"});
    ClipRecipe c;
    if (!f.has("length")) f.fail("length", "missing (give a length, or a file)");
    c.length = ranged(f, "length", 0, 0, true, 600);
    if (f.has("wave")) {
        const std::string w = f.string("wave");
        bool found = false;
        for (const auto& k : kWaves)
            if (w == k.name) c.wave = k.wave, found = true;
        if (!found)
            f.fail("wave", "unknown wave \"" + w +
                               "\" (expected sine, square, triangle, saw or "
                               "noise)");
    }
    c.freq = ranged(f, "freq", c.freq, 0, false, 20000);
    c.freqEnd = f.has("freqEnd") ? ranged(f, "freqEnd", 0, 0, false, 20000) : 0;
    c.attack = ranged(f, "attack", c.attack, 0, true, 600);
    c.decay = ranged(f, "decay", 0, 0, true, 600);
    c.volume = ranged(f, "volume", 1, 0, true, 1);
    c.sampleRate = rangedInt(f, "sampleRate", c.sampleRate, 8000, 96000);
    c.seed = static_cast<uint32_t>(rangedInt(f, "seed", 1, 1, 0x7fffffff));
    return std::make_unique<AudioClip>(name, c.length, c.sampleRate, c.synthesize());
}

}  // namespace

void loadClips(const nlohmann::json& doc, const std::string& file, const std::string& contentDir,
               AssetLibrary& library) {
    const JsonFields top(doc, file, "");
    top.allowOnly({"clips"});
    const nlohmann::json& list = top.array("clips");

    // Everything is read and checked before the library sees any of it.
    std::vector<std::unique_ptr<AudioClip>> clips;
    std::set<std::string> names;
    for (size_t i = 0; i < list.size(); ++i) {
        const JsonFields at(list[i], file, "clips/" + std::to_string(i));
        const std::string name = at.string("name");
        if (name.empty()) at.fail("name", "expected a name, found an empty string");
        const JsonFields f(list[i], file, "clips/" + name);
        if (!names.insert(name).second) f.fail("", "a clip of this name is listed twice");
        if (library.find<AudioClip>(name)) f.fail("", "a clip of this name is already loaded");
        clips.push_back(f.has("file") ? fromFile(f, name, contentDir) : fromRecipe(f, name));
    }
    for (auto& c : clips) library.add(std::move(c));
}

}  // namespace engine
