/*
 * Turns the JSON of a clip, or of one layer of a song's instrument, into checked ClipRecipe and
 * Voice structs. readRecipe takes the clip's own keys first, then passes each voice object, or the
 * flat rest of the clip, to readVoice. Both draw their values through oneOf, rangedNumber and
 * rangedInteger, which give the fallback for an absent key and otherwise report a bad value under
 * its key. The code counts on fail not returning, as it goes straight on to use the value after
 * such a check.
 */
#include "platform/audio/RecipeReader.hpp"

#include <cmath>
#include <sstream>
#include <string>

namespace engine {

namespace {

template <class E>
struct Named {
    const char* name;
    E value;
};

constexpr Named<Voice::Wave> kWaves[] = {{"sine", Voice::Wave::Sine},
                                         {"square", Voice::Wave::Square},
                                         {"triangle", Voice::Wave::Triangle},
                                         {"saw", Voice::Wave::Saw},
                                         {"noise", Voice::Wave::Noise}};
constexpr Named<Voice::Filter> kFilters[] = {{"lowpass", Voice::Filter::Lowpass},
                                             {"highpass", Voice::Filter::Highpass},
                                             {"bandpass", Voice::Filter::Bandpass}};
constexpr Named<bool> kCurves[] = {{"linear", false}, {"exp", true}};

// Compares the string with the table's names in order and gathers those passed on the way, so when
// none has matched, known holds the full list for the error. For kCurves that is "linear, exp".
template <class E, size_t N>
E oneOf(const JsonFields& f, const char* key, const Named<E> (&names)[N], E fallback,
        const char* what) {
    if (!f.has(key)) return fallback;
    const std::string s = f.string(key);
    std::string known;
    for (const auto& n : names) {
        if (s == n.name) return n.value;
        known += (known.empty() ? "" : ", ") + std::string(n.name);
    }
    f.fail(key, "unknown " + std::string(what) + " \"" + s + "\" (expected " + known + ")");
}

// A stream gives short numbers, 0.1 rather than the 0.100000 of std::to_string, at the price of
// six significant digits.
std::string shown(double v) {
    std::ostringstream o;
    o << v;
    return o.str();
}

constexpr double kMaxHz = 20000;

}  // namespace

// The fallback is returned as it is, without the range check, so a caller can pass one that the
// file cannot give: freqEnd has fallback 0 but must be above 0, which makes 0 mean absent.
double rangedNumber(const JsonFields& f, const char* key, double fallback, double min, double max,
                    bool minIncluded) {
    const nlohmann::json* v = f.find(key);
    if (!v) return fallback;
    if (!v->is_number()) f.fail(key, "expected a number, found " + describeJson(*v));
    const double d = v->get<double>();
    if (!std::isfinite(d) || d < min || (!minIncluded && d == min) || d > max)
        f.fail(key, "expected a number " + std::string(minIncluded ? "from " : "above ") +
                        shown(min) + (minIncluded ? " to " : " up to ") + shown(max) + ", found " +
                        shown(d));
    return d;
}

int64_t rangedInteger(const JsonFields& f, const char* key, int64_t fallback, int64_t min,
                      int64_t max) {
    const nlohmann::json* v = f.find(key);
    if (!v) return fallback;
    const std::string range =
        "expected an integer from " + std::to_string(min) + " to " + std::to_string(max);
    // A number written with a fraction or an exponent is a float to the JSON library, so 22050.0
    // is refused here although it is whole.
    if (!v->is_number_integer()) f.fail(key, range + ", found " + describeJson(*v));
    // Compared as a double first, so that no size of number wraps into the range.
    const double d = v->get<double>();
    if (d < double(min) || d > double(max)) f.fail(key, range + ", found " + v->dump());
    return v->get<int64_t>();
}

// Checks the key names against the list for this use, then reads them one by one. The gate of a
// song layer is let through but not read: the song reader takes it from the same object, as it
// belongs to the layer and not to the voice.
Voice readVoice(const JsonFields& f, VoiceUse use) {
    if (use == VoiceUse::Clip)
        f.allowOnly({"wave",    "freq",    "freqEnd", "curve",        "slide",
                     "detune",  "duty",    "vibrato", "vibratoDepth", "fm",
                     "fmDepth", "hold",    "drive",   "attack",       "decay",
                     "sustain", "release", "filter",  "cutoff",       "cutoffEnd",
                     "q",       "volume",  "start",   "length",       "seed"});
    else
        f.allowOnly({"wave",    "freq",    "freqEnd", "curve",        "slide",
                     "detune",  "duty",    "vibrato", "vibratoDepth", "fm",
                     "fmDepth", "hold",    "drive",   "attack",       "decay",
                     "sustain", "release", "filter",  "cutoff",       "cutoffEnd",
                     "q",       "volume",  "seed",    "gate"});
    Voice v;
    v.wave = oneOf(f, "wave", kWaves, Voice::Wave::Sine, "wave");
    v.freq = rangedNumber(f, "freq", v.freq, 0, kMaxHz, false);
    v.freqEnd = rangedNumber(f, "freqEnd", 0, 0, kMaxHz, false);
    v.expSlide = oneOf(f, "curve", kCurves, false, "curve");
    v.slide = rangedNumber(f, "slide", 0, 0, 600);
    v.detune = rangedNumber(f, "detune", 0, -2400, 2400);
    v.duty = rangedNumber(f, "duty", v.duty, 0.01, 0.99);
    v.vibrato = rangedNumber(f, "vibrato", 0, 0, 50);
    v.vibratoDepth = rangedNumber(f, "vibratoDepth", 0, 0, 12);
    v.fm = rangedNumber(f, "fm", 0, 0, 32);
    v.fmDepth = rangedNumber(f, "fmDepth", 0, 0, 50);
    v.hold = rangedNumber(f, "hold", 0, 0, kMaxHz);
    v.drive = rangedNumber(f, "drive", 0, 0, 20);
    v.attack = rangedNumber(f, "attack", v.attack, 0, 600);
    v.decay = rangedNumber(f, "decay", 0, 0, 600);
    v.sustain = rangedNumber(f, "sustain", 0, 0, 1);
    v.release = rangedNumber(f, "release", 0, 0, 600);
    v.filter = oneOf(f, "filter", kFilters, Voice::Filter::None, "filter");
    v.cutoff = rangedNumber(f, "cutoff", v.cutoff, 0, kMaxHz, false);
    v.cutoffEnd = rangedNumber(f, "cutoffEnd", 0, 0, kMaxHz, false);
    v.q = rangedNumber(f, "q", v.q, 0.1, 30);
    v.volume = rangedNumber(f, "volume", 1, 0, 1);
    if (use == VoiceUse::Clip) {
        v.start = rangedNumber(f, "start", 0, 0, 600);
        v.length = rangedNumber(f, "length", 0, 0, 600, false);
    }
    // 0 cannot be written, so it marks a voice without a seed of its own; Song::render then
    // derives one from the note and layer.
    v.seed = static_cast<uint32_t>(rangedInteger(f, "seed", 0, 1, 0x7fffffff));
    return v;
}

ClipRecipe readRecipe(const JsonFields& f) {
    ClipRecipe c;
    // Checked apart because rangedNumber would take a missing length for its fallback of 0.
    if (!f.has("length")) f.fail("length", "missing (give a length, or a file or a song)");
    c.length = static_cast<float>(rangedNumber(f, "length", 0, 0, 600));
    c.sampleRate = static_cast<int>(rangedInteger(f, "sampleRate", c.sampleRate, 8000, 96000));
    c.seed = static_cast<uint32_t>(rangedInteger(f, "seed", 1, 1, 0x7fffffff));
    c.reverb = rangedNumber(f, "reverb", 0, 0, 1);
    c.reverbTime = rangedNumber(f, "reverbTime", c.reverbTime, 0.1, 10);
    if (f.has("loudness") && f.has("volume"))
        f.fail("volume", "give a volume or a loudness, not both");
    c.volume = static_cast<float>(rangedNumber(f, "volume", 1, 0, 1));
    // The key's presence alone turns normalising on; the volume is then 1, since the two keys
    // exclude each other.
    c.normalise = f.has("loudness");
    c.loudness = rangedNumber(f, "loudness", c.loudness, -60, -1);

    constexpr size_t kMaxVoices = 16;
    if (f.has("voices")) {
        // This list has no voice keys, so a wave or freq written beside voices fails instead of
        // being ignored.
        f.allowOnly({"name", "length", "voices", "volume", "loudness", "sampleRate", "seed",
                     "reverb", "reverbTime"});
        const nlohmann::json& list = f.array("voices");
        if (list.empty()) f.fail("voices", "expected at least one voice");
        if (list.size() > kMaxVoices)
            f.fail("voices", "expected at most " + std::to_string(kMaxVoices) + " voices, found " +
                                 std::to_string(list.size()));
        for (size_t i = 0; i < list.size(); ++i)
            c.voices.push_back(
                readVoice(JsonFields(list[i], f.file(), f.field("voices/" + std::to_string(i))),
                          VoiceUse::Clip));
        // Runs after all voices are read, so a malformed one is reported first. A start equal to
        // the length is refused too: in a 2 s clip, a voice may start at 1.9 but not at 2.
        for (size_t i = 0; i < c.voices.size(); ++i)
            if (c.voices[i].start >= c.length)
                f.fail("voices/" + std::to_string(i) + "/start",
                       "starts at " + shown(c.voices[i].start) + " s, after the clip's length of " +
                           shown(c.length) + " s");
        return c;
    }
    // One voice written flat in the clip itself; no wave means a silent clip (its other keys
    // are still checked).
    f.allowOnly({"name",    "length",       "volume",     "loudness", "sampleRate",
                 "seed",    "reverb",       "reverbTime", "wave",     "freq",
                 "freqEnd", "curve",        "slide",      "detune",   "duty",
                 "vibrato", "vibratoDepth", "fm",         "fmDepth",  "hold",
                 "drive",   "attack",       "decay",      "sustain",  "release",
                 "filter",  "cutoff",       "cutoffEnd",  "q"});
    // The clip's keys are read above; the voice takes the rest from a copy without them.
    nlohmann::json voice = f.json();
    // Left in, name and sampleRate would fail readVoice's own key check, and length, volume and
    // seed would be read a second time as the voice's. Erasing an absent key does nothing.
    for (const char* k :
         {"name", "length", "volume", "loudness", "sampleRate", "seed", "reverb", "reverbTime"})
        voice.erase(k);
    const Voice v = readVoice(JsonFields(voice, f.file(), f.prefix()), VoiceUse::Clip);
    if (f.has("wave")) c.voices.push_back(v);
    return c;
}

}  // namespace engine
