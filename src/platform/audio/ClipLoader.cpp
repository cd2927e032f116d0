/*
 * Turns the entries of a clips document into AudioClip objects, each from a WAV file, a song file
 * or a synthesis recipe. WAV samples are decoded at once; songs and recipes are only read, and
 * their clip receives the means to make the samples later. One running total of samples starts
 * from what the library holds and passes through every entry, so each clip is charged against what
 * the earlier ones left. An error throws out of the whole load, and the library is filled only
 * after the last entry has succeeded.
 */
#include "platform/audio/ClipLoader.hpp"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <set>
#include <system_error>
#include <vector>

#include "platform/audio/AudioClip.hpp"
#include "platform/audio/ClipRecipe.hpp"
#include "platform/audio/RecipeReader.hpp"
#include "platform/audio/Song.hpp"
#include "platform/audio/WavReader.hpp"
#include "platform/content/AssetLibrary.hpp"
#include "platform/content/JsonFile.hpp"
#include "platform/render/JsonFields.hpp"

namespace engine {

namespace {

constexpr double kSongLoudness = -16;  // LUFS integrated; the music source plays at 0.8

// Rounds to whole seconds: 16,000,000 samples come out as "726 s".
std::string seconds(size_t frames) {
    return std::to_string(std::lround(double(frames) / kAudioBudgetRate)) + " s";
}

// What the clips loaded so far hold, in samples.
size_t used(const AssetLibrary& library) {
    // Counts clips from earlier loads as well, so the budget holds across several clips files.
    size_t sum = 0;
    for (const AudioClip* c : library.all<AudioClip>()) sum += c->frames();
    return sum;
}

// Throws before anything is made when `frames` more samples would pass the budget.
void spend(const JsonFields& f, const char* key, size_t& spent, double frames) {
    // Compared as doubles before the cast, so a huge length is refused instead of overflowing
    // size_t. The subtraction is unsigned and relies on spent never passing the budget, which this
    // check preserves for the clips charged here.
    if (frames > double(kAudioBudgetFrames - spent))
        f.fail(key, "this clip holds " + std::to_string(std::llround(frames)) +
                        " samples, more than the audio budget has left (" +
                        std::to_string(kAudioBudgetFrames - spent) + " of " +
                        std::to_string(kAudioBudgetFrames) + ", about " +
                        seconds(kAudioBudgetFrames) + " at 22050 Hz, for all clips together)");
    spent += static_cast<size_t>(frames);
}

// Reads a file of the content folder; a folder, a missing file or one past `maxBytes` is the
// clip's fault, named by its key.
std::string readContentFile(const JsonFields& f, const char* key, const std::string& rel,
                            const std::string& contentDir, uintmax_t maxBytes) {
    namespace fs = std::filesystem;
    // Tested on the relative path, before it is joined to the folder or the disk is touched.
    if (!jsonfile::staysInside(rel))
        f.fail(key, "\"" + rel + "\" is outside the content folder (give a path inside it)");
    const std::string path = contentDir.empty() ? rel : contentDir + "/" + rel;
    // The error_code overloads keep filesystem exceptions from escaping, so a failure is reported
    // through f.fail with the clip and key.
    std::error_code ec;
    const auto status = fs::status(path, ec);
    if (ec || !fs::exists(status)) f.fail(key, "cannot read \"" + rel + "\" in the content folder");
    if (!fs::is_regular_file(status)) f.fail(key, "\"" + rel + "\" is not a file (a folder?)");
    const uintmax_t size = fs::file_size(path, ec);
    if (ec) f.fail(key, "cannot read \"" + rel + "\" in the content folder");
    // Checked before reading, so an oversized file is never pulled into memory.
    if (size > maxBytes)
        f.fail(key, "\"" + rel + "\" is " + std::to_string(size) + " bytes, more than the " +
                        std::to_string(maxBytes) + " that the audio budget has left");
    std::ifstream in(path, std::ios::binary);
    if (!in) f.fail(key, "cannot read \"" + rel + "\" in the content folder");
    return {std::istreambuf_iterator<char>(in), {}};
}

// A song made a slice at a time (SongRender), then brought to its loudness and volume.
class SongMaker : public ClipMaker {
  public:
    // render_ is built from the member song_, not the moved-from parameter. Members initialise in
    // declaration order, so song_ must stay declared before render_.
    SongMaker(Song song, float volume, std::optional<double> loudness)
        : song_(std::move(song)), render_(song_), volume_(volume), loudness_(loudness) {}
    bool step(Clock::time_point until) override {
        if (!render_.step(until)) return false;
        samples_ = render_.take();
        // Loudness can only be measured on the whole song, so this runs in the step that completes
        // the render, whatever `until` says. fromSong leaves volume_ at 1 when it asks for a
        // loudness, so the level set here is not scaled again.
        if (loudness_) normaliseLoudness(samples_, song_.sampleRate, *loudness_, true);
        for (float& v : samples_) v *= volume_;
        return true;
    }
    std::vector<float> take() override { return std::move(samples_); }

  private:
    Song song_;
    SongRender render_;
    float volume_;
    std::optional<double> loudness_;
    std::vector<float> samples_;
};

std::unique_ptr<AudioClip> fromFile(const JsonFields& f, const std::string& name,
                                    const std::string& contentDir, size_t& spent) {
    f.allowOnly({"name", "file", "volume"});
    const std::string rel = f.string("file");
    const auto volume = static_cast<float>(rangedNumber(f, "volume", 1, 0, 1));
    // Eight channels of 32 bits is the widest a frame can be.
    const uintmax_t maxBytes = uintmax_t(kAudioBudgetFrames - spent) * 32 + 4096;
    const std::string bytes = readContentFile(f, "file", rel, contentDir, maxBytes);
    std::string why;
    WavData wav;
    if (!readWav(bytes, wav, why)) f.fail("file", rel + ": " + why);
    spend(f, "file", spent, double(wav.samples.size()));
    if (volume != 1)
        for (float& s : wav.samples) s *= volume;
    // Must be computed before the samples are moved into the clip. 11025 samples at 22050 Hz give
    // 0.5 s.
    const float length =
        static_cast<float>(wav.samples.size()) / static_cast<float>(wav.sampleRate);
    return std::make_unique<AudioClip>(name, length, wav.sampleRate, std::move(wav.samples));
}

std::unique_ptr<AudioClip> fromSong(const JsonFields& f, const std::string& name,
                                    const std::string& contentDir, size_t& spent) {
    f.allowOnly({"name", "song", "volume", "loudness"});
    if (f.has("loudness") && f.has("volume"))
        f.fail("volume", "give a volume or a loudness, not both");
    const std::string rel = f.string("song");
    // The sample budget says nothing about the size of a song's text, so that has its own fixed
    // limit of 1,048,576 bytes.
    constexpr uintmax_t kMaxSongBytes = 1 << 20;
    const Song song = readSong(readContentFile(f, "song", rel, contentDir, kMaxSongBytes), rel);
    spend(f, "song", spent, double(song.frames()));
    const auto volume = static_cast<float>(rangedNumber(f, "volume", 1, 0, 1));
    // A song giving neither key is normalised to kSongLoudness; giving a volume, even 1, turns
    // normalising off.
    const bool normalise = !f.has("volume");
    const double loudness = rangedNumber(f, "loudness", kSongLoudness, -60, -1);
    // The maker gets its own copy of the song, since the local one ends with this function.
    return std::make_unique<AudioClip>(
        name, static_cast<float>(song.seconds()), song.sampleRate,
        std::make_unique<SongMaker>(song, volume,
                                    normalise ? std::optional(loudness) : std::nullopt));
}

std::unique_ptr<AudioClip> fromRecipe(const JsonFields& f, const std::string& name, size_t& spent) {
    const ClipRecipe c = readRecipe(f);
    // A recipe without voices makes no samples and costs nothing. Otherwise 1.5 s at 22050 Hz is
    // charged as 33,075.
    if (!c.voices.empty()) spend(f, "length", spent, double(c.length) * c.sampleRate);
    // Captures the recipe by value because the clip may call this after the function has returned.
    return std::make_unique<AudioClip>(name, c.length, c.sampleRate,
                                       [c] { return c.synthesize(); });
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
    size_t spent = used(library);
    for (size_t i = 0; i < list.size(); ++i) {
        // Until the name is known, errors can only point to the entry by index, as in "clips/3";
        // after that they use the name.
        const JsonFields at(list[i], file, "clips/" + std::to_string(i));
        const std::string name = at.string("name");
        if (name.empty()) at.fail("name", "expected a name, found an empty string");
        const JsonFields f(list[i], file, "clips/" + name);
        // Both checks are needed: the library does not yet hold this file's clips, so it cannot
        // reveal a repeat within the list.
        if (!names.insert(name).second) f.fail("", "a clip of this name is listed twice");
        if (library.find<AudioClip>(name)) f.fail("", "a clip of this name is already loaded");
        if (f.has("file") && f.has("song")) f.fail("song", "give a file or a song, not both");
        clips.push_back(f.has("file")   ? fromFile(f, name, contentDir, spent)
                        : f.has("song") ? fromSong(f, name, contentDir, spent)
                                        : fromRecipe(f, name, spent));
    }
    for (auto& c : clips) library.add(std::move(c));
}

}  // namespace engine
