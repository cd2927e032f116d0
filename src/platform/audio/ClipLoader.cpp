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
#include "platform/content/ContentError.hpp"

namespace engine {

namespace {

using json = nlohmann::json;

struct WaveName {
    const char* name;
    ClipRecipe::Wave wave;
};
constexpr WaveName kWaves[] = {{"sine", ClipRecipe::Wave::Sine},
                               {"square", ClipRecipe::Wave::Square},
                               {"triangle", ClipRecipe::Wave::Triangle},
                               {"saw", ClipRecipe::Wave::Saw},
                               {"noise", ClipRecipe::Wave::Noise}};

const std::set<std::string> kFields = {"name",   "length",  "wave",   "freq",
                                       "freqEnd", "attack", "decay",  "volume",
                                       "sampleRate", "seed", "file"};

// Reads the fields of one clip entry, naming the clip and field in every error.
class ClipReader {
  public:
    ClipReader(const json& entry, const std::string& file, std::string path)
        : entry_(entry), file_(file), path_(std::move(path)) {}

    [[noreturn]] void fail(const std::string& field, const std::string& why) const {
        throw ContentError(file_, path_, field, why);
    }
    void setPath(std::string p) { path_ = std::move(p); }
    bool has(const char* key) const { return entry_.contains(key); }

    float number(const char* key, float fallback, float min, bool minIncluded, float max) const {
        if (!has(key)) return fallback;
        const json& v = entry_.at(key);
        if (!v.is_number()) fail(key, "expected a number, got " + std::string(v.type_name()));
        const double d = v.get<double>();
        if (d < min || (!minIncluded && d == min) || d > max) {
            std::ostringstream why;
            why << "must be " << (minIncluded ? "at least " : "greater than ") << min
                << " and at most " << max << ", got " << d;
            fail(key, why.str());
        }
        return static_cast<float>(d);
    }
    int integer(const char* key, int fallback, int min, int max) const {
        if (!has(key)) return fallback;
        const json& v = entry_.at(key);
        if (!v.is_number_integer()) fail(key, "expected an integer");
        const auto i = v.get<long long>();
        if (i < min || i > max)
            fail(key, "must be from " + std::to_string(min) + " to " + std::to_string(max));
        return static_cast<int>(i);
    }
    std::string string(const char* key) const {
        const json& v = entry_.at(key);
        if (!v.is_string()) fail(key, "expected a string, got " + std::string(v.type_name()));
        std::string s = v.get<std::string>();
        if (s.empty()) fail(key, "must not be empty");
        return s;
    }

  private:
    const json& entry_;
    const std::string& file_;
    std::string path_;
};

std::string readFile(const std::string& path, bool& ok) {
    std::ifstream in(path, std::ios::binary);
    ok = static_cast<bool>(in);
    return ok ? std::string(std::istreambuf_iterator<char>(in), {}) : std::string();
}

std::unique_ptr<AudioClip> fromFile(const ClipReader& r, const std::string& name,
                                    const std::string& contentDir) {
    for (const auto& key : kFields)
        if (key != "name" && key != "file" && key != "volume" && r.has(key.c_str()))
            r.fail(key, "a clip read from a file takes only name, file and volume");
    const std::string rel = r.string("file");
    const std::string path = contentDir.empty() ? rel : contentDir + "/" + rel;
    bool ok = false;
    const std::string bytes = readFile(path, ok);
    if (!ok) r.fail("file", "cannot read " + path);
    WavData wav;
    std::string why;
    if (!readWav(bytes, wav, why)) r.fail("file", path + ": " + why);
    const float volume = r.number("volume", 1, 0, true, 1);
    if (volume != 1)
        for (float& s : wav.samples) s *= volume;
    const float length = static_cast<float>(wav.samples.size()) / static_cast<float>(wav.sampleRate);
    return std::make_unique<AudioClip>(name, length, wav.sampleRate, std::move(wav.samples));
}

std::unique_ptr<AudioClip> fromRecipe(const ClipReader& r, const std::string& name) {
    if (!r.has("length")) r.fail("length", "missing (give a length or a file)");
    ClipRecipe c;
    c.length = r.number("length", 0, 0, true, 600);
    if (r.has("wave")) {
        const std::string w = r.string("wave");
        bool found = false;
        for (const auto& k : kWaves)
            if (w == k.name) c.wave = k.wave, found = true;
        if (!found) r.fail("wave", "unknown wave '" + w + "' (sine, square, triangle, saw, noise)");
    }
    c.freq = r.number("freq", c.freq, 0, false, 20000);
    c.freqEnd = r.number("freqEnd", 0, 0, false, 20000);
    c.attack = r.number("attack", c.attack, 0, true, 600);
    c.decay = r.number("decay", 0, 0, true, 600);
    c.volume = r.number("volume", 1, 0, true, 1);
    c.sampleRate = r.integer("sampleRate", c.sampleRate, 8000, 96000);
    c.seed = static_cast<uint32_t>(r.integer("seed", 1, 1, 0x7fffffff));
    return std::make_unique<AudioClip>(name, c.length, c.sampleRate, c.synthesize());
}

}  // namespace

void loadClips(const json& doc, const std::string& file, const std::string& contentDir,
               AssetLibrary& library) {
    if (!doc.is_object() || !doc.contains("clips"))
        throw ContentError(file, "", "clips", "expected an object with a \"clips\" list");
    const json& list = doc.at("clips");
    if (!list.is_array()) throw ContentError(file, "", "clips", "expected a list of clips");

    // Everything is read and checked before the library sees any of it.
    std::vector<std::unique_ptr<AudioClip>> clips;
    std::set<std::string> names;
    for (size_t i = 0; i < list.size(); ++i) {
        const json& entry = list[i];
        ClipReader r(entry, file, "clips[" + std::to_string(i) + "]");
        if (!entry.is_object()) r.fail("", "expected an object");
        if (!r.has("name")) r.fail("name", "missing");
        const std::string name = r.string("name");
        r.setPath(name);
        for (const auto& [key, value] : entry.items())
            if (!kFields.count(key)) r.fail(key, "unknown field");
        if (!names.insert(name).second) r.fail("name", "a clip of this name is listed twice");
        if (library.find<AudioClip>(name)) r.fail("name", "a clip of this name is already loaded");
        clips.push_back(r.has("file") ? fromFile(r, name, contentDir) : fromRecipe(r, name));
    }
    for (auto& c : clips) library.add(std::move(c));
}

}  // namespace engine
