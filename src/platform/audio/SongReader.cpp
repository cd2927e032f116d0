/*
 * Parses the text of a song line by line into a Song. An unindented line sets a value, defines an
 * instrument or opens a pattern or track; indented lines add tokens to the one that is open.
 * Patterns and instruments must come before the lines that use them, as names are looked up at
 * once and a pattern's notes are copied into the sequence that plays it. Only finish puts the
 * tracks' notes into the song, then checks its length and density. The first error throws, with
 * line_ as its place.
 */
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>

#include "platform/audio/RecipeReader.hpp"
#include "platform/audio/Song.hpp"
#include "platform/content/ContentError.hpp"

namespace engine {

namespace {

constexpr size_t kMaxNotes = 20000;
constexpr size_t kMaxLayers = 4;
constexpr double kMaxSeconds = 600;
// Tolerance in beats: lengths such as 1/3 are rounded, so their sums can miss a whole beat by a
// little.
constexpr double kEpsilon = 1e-6;

// Notes in beats from the start of a pattern or track, with its bar bookkeeping.
struct Sequence {
    std::vector<Song::Note> notes;
    // The length so far, which is also where the next note starts.
    double beats = 0;
    double barStart = 0;
    double lastLength = 1;  // a note without ":BEATS" lasts as long as the one before
    int line = 0;
};

std::vector<std::string> words(std::string_view s) {
    std::vector<std::string> out;
    std::istringstream in{std::string(s)};
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// "c4", "f#3", "bb2" -> Hz; false when it is no note name.
bool noteHz(std::string_view s, double& hz) {
    static constexpr int kSemis[] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g
    if (s.size() < 2 || s[0] < 'a' || s[0] > 'g') return false;
    int semi = kSemis[s[0] - 'a'];
    size_t at = 1;
    // A "b" in second place is a flat only if more follows: "bb2" is b flat, while "bb" has no
    // octave digit and fails below.
    if (s[at] == '#' || (s[at] == 'b' && s.size() > 2)) semi += s[at++] == '#' ? 1 : -1;
    if (at + 1 != s.size() || !std::isdigit(static_cast<unsigned char>(s[at]))) return false;
    // One octave digit, counted from c: "a4" gives 12 * 5 + 9 = 69, which is 440 Hz, and "c4"
    // gives 60, about 261.6 Hz.
    const int midi = 12 * (s[at] - '0' + 1) + semi;
    hz = 440 * std::exp2((midi - 69) / 12.0);
    return true;
}

// A comment runs from a "#" that starts a word (f#3 is a note) to the end of the line.
std::string_view withoutComment(std::string_view l) {
    for (size_t i = 0; i < l.size(); ++i)
        if (l[i] == '#' && (i == 0 || l[i - 1] == ' ' || l[i - 1] == '\t')) return l.substr(0, i);
    return l;
}

// strtod stops at the first character it cannot use, so the end check is what refuses "120bpm" or
// "1/3"; it does accept "inf" and "nan", hence the test for finite.
bool number(std::string_view s, double& out) {
    if (s.empty()) return false;
    const std::string str(s);
    char* end = nullptr;
    out = std::strtod(str.c_str(), &end);
    return end == str.c_str() + str.size() && std::isfinite(out);
}

class Reader {
  public:
    Reader(std::string file) : file_(std::move(file)) {}

    Song read(std::string_view text) {
        size_t from = 0;
        // The <= lets an empty text, or the empty rest after a final newline, count as one more
        // line; from then passes the size and the loop ends.
        while (from <= text.size()) {
            size_t to = text.find('\n', from);
            if (to == std::string_view::npos) to = text.size();
            ++line_;
            std::string_view l = text.substr(from, to - from);
            l = withoutComment(l);
            if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
            lineText(l);
            from = to + 1;
        }
        finish();
        return std::move(song_);
    }

  private:
    [[noreturn]] void fail(const std::string& why) const {
        throw ContentError(file_, "", "line " + std::to_string(line_), why);
    }

    void lineText(std::string_view l) {
        const std::vector<std::string> w = words(l);
        if (w.empty()) return;
        // Set only for lines with content, so that finish does not blame a blank line at the end.
        lastLine_ = line_;
        const bool indented = l[0] == ' ' || l[0] == '\t';
        if (indented) {
            if (!open_) fail("an indented line continues a pattern or track, but none is open");
            tokens(*open_, w, 0);
            return;
        }
        // An unindented line closes the open sequence, whatever it holds; blank and comment lines
        // have returned above and leave it open.
        open_ = nullptr;
        openName_.clear();
        const std::string& what = w[0];
        if (what == "tempo")
            song_.tempo = setting(w, 20, 300);
        else if (what == "meter")
            song_.meter = static_cast<int>(setting(w, 1, 16));
        else if (what == "rate")
            song_.sampleRate = static_cast<int>(setting(w, 8000, 48000));
        else if (what == "reverb")
            reverb(w);
        else if (what == "instrument")
            instrument(l);
        else if (what == "pattern" || what == "track")
            sequence(w);
        else
            fail("unknown line \"" + what +
                 "\" (expected tempo, meter, rate, reverb, instrument, pattern or track)");
    }

    double setting(const std::vector<std::string>& w, double min, double max) {
        double v = 0;
        if (w.size() != 2 || !number(w[1], v)) fail("expected \"" + w[0] + " NUMBER\"");
        if (v < min || v > max)
            fail(w[0] + ": expected a number from " + std::to_string(int(min)) + " to " +
                 std::to_string(int(max)) + ", found " + w[1]);
        if ((w[0] == "meter" || w[0] == "rate") && v != std::floor(v))
            fail(w[0] + ": expected a whole number, found " + w[1]);
        return v;
    }

    void reverb(const std::vector<std::string>& w) {
        double wet = 0, time = 0;
        if (w.size() != 3 || !number(w[1], wet) || !number(w[2], time))
            fail("expected \"reverb WET SECONDS\"");
        if (wet < 0 || wet > 1) fail("reverb: the wet share goes from 0 to 1, found " + w[1]);
        if (time < 0.1 || time > 10)
            fail("reverb: the time goes from 0.1 to 10 seconds, found " + w[2]);
        song_.reverb = wet, song_.reverbTime = time;
    }

    // instrument NAME key=value ... [& key=value ...]: layers sounding together.
    void instrument(std::string_view l) {
        const std::vector<std::string> w = words(l);
        if (w.size() < 2) fail("expected \"instrument NAME key=value ...\"");
        Song::Instrument ins;
        ins.name = w[1];
        for (const auto& other : song_.instruments)
            if (other.name == ins.name) fail("instrument \"" + ins.name + "\" is defined twice");
        // Each layer is gathered as a JSON object so that readVoice checks it by the same ranges
        // as a clip's voice.
        nlohmann::json layer = nlohmann::json::object();
        // Runs at each "&" and once at the end, so a name without keys still gives one layer of
        // defaults. The limit is tested before adding: four layers pass, the fifth fails.
        auto close = [&] {
            if (ins.layers.size() == kMaxLayers)
                fail("instrument \"" + ins.name + "\": at most " + std::to_string(kMaxLayers) +
                     " layers");
            const std::string where = "line " + std::to_string(line_) + ": " + ins.name + "/" +
                                      std::to_string(ins.layers.size());
            const JsonFields f(layer, file_, where);
            Song::Layer out;
            out.voice = readVoice(f, VoiceUse::SongLayer);
            out.gate = rangedNumber(f, "gate", 1, 0.05, 1);
            out.fixedPitch = f.has("freq");
            ins.layers.push_back(out);
            layer = nlohmann::json::object();
        };
        for (size_t i = 2; i < w.size(); ++i) {
            if (w[i] == "&") {
                close();
                continue;
            }
            const size_t eq = w[i].find('=');
            if (eq == std::string::npos || eq == 0 || eq + 1 == w[i].size())
                fail("instrument \"" + ins.name + "\": expected key=value, found \"" + w[i] + "\"");
            const std::string key = w[i].substr(0, eq), text = w[i].substr(eq + 1);
            // Whole values must be stored as integers, as rangedInteger refuses a float: seed=7
            // becomes an integer, q=0.7 a double, wave=saw a string. The bound keeps the cast
            // exact. A key given twice in one layer keeps the later value.
            double v = 0;
            if (!number(text, v))
                layer[key] = text;
            else if (v == std::floor(v) && std::fabs(v) < 1e15)
                layer[key] = static_cast<int64_t>(v);
            else
                layer[key] = v;
        }
        close();
        song_.instruments.push_back(std::move(ins));
    }

    // pattern Name: tokens | track INSTRUMENT: tokens
    void sequence(const std::vector<std::string>& w) {
        const bool isPattern = w[0] == "pattern";
        if (w.size() < 2 || w[1].size() < 2 || w[1].back() != ':')
            fail("expected \"" + w[0] + " NAME: notes...\"");
        const std::string name = w[1].substr(0, w[1].size() - 1);
        if (isPattern) {
            if (!std::isupper(static_cast<unsigned char>(name[0])))
                fail("a pattern's name starts with a capital letter (notes are lower case): \"" +
                     name + "\"");
            if (patterns_.count(name)) fail("pattern \"" + name + "\" is defined twice");
            // Stays valid while other patterns are added, as map nodes do not move.
            open_ = &patterns_[name];
            openName_ = name;
        } else {
            size_t ins = song_.instruments.size();
            for (size_t i = 0; i < song_.instruments.size(); ++i)
                if (song_.instruments[i].name == name) ins = i;
            if (ins == song_.instruments.size()) fail("unknown instrument \"" + name + "\"");
            tracks_.push_back({ins, {}});
            // A later push_back may move the tracks, but open_ is set anew right after it.
            open_ = &tracks_.back().second;
        }
        open_->line = line_;
        tokens(*open_, w, 2);
    }

    void tokens(Sequence& seq, const std::vector<std::string>& w, size_t from) {
        for (size_t i = from; i < w.size(); ++i) {
            const std::string& t = w[i];
            if (t == "|") {
                // Bars are checked only where a "|" closes one, so they are optional; in meter 4,
                // twelve notes of 1/3 pass within kEpsilon. A "|" before the first note fails with
                // 0 beats.
                const double bar = seq.beats - seq.barStart;
                if (std::fabs(bar - song_.meter) > kEpsilon)
                    fail("a bar of " + shown(bar) + " beats before this \"|\" (the meter is " +
                         std::to_string(song_.meter) + ")");
                seq.barStart = seq.beats;
            } else if (std::isupper(static_cast<unsigned char>(t[0]))) {
                playPattern(seq, t);
            } else {
                note(seq, t);
            }
            if (seq.notes.size() > kMaxNotes)
                fail("more than " + std::to_string(kMaxNotes) + " notes");
        }
    }

    // Name, Name+5 (five semitones up), Name-12, Name*4 (four times), Name+2*3.
    void playPattern(Sequence& seq, const std::string& t) {
        size_t end = 0;
        while (end < t.size() &&
               (std::isalnum(static_cast<unsigned char>(t[end])) || t[end] == '_'))
            ++end;
        const std::string name = t.substr(0, end);
        double shift = 0, times = 1;
        std::string rest = t.substr(end);
        // The count is cut off first, as it comes last: "Riff+2*3" leaves "+2*3", which gives
        // times 3 and then shift 2.
        if (const size_t star = rest.find('*'); star != std::string::npos) {
            if (!number(rest.substr(star + 1), times) || times < 1 || times > 256 ||
                times != std::floor(times))
                fail("\"" + t + "\": expected a repeat count from 1 to 256 after \"*\"");
            rest = rest.substr(0, star);
        }
        if (!rest.empty() && (!number(rest, shift) || (rest[0] != '+' && rest[0] != '-') ||
                              shift != std::floor(shift) || std::fabs(shift) > 48))
            fail("\"" + t + "\": expected a shift in semitones, +N or -N up to 48");
        // The open pattern is already in patterns_, so the lookup would find it, and the loop
        // below would append to the vector it walks through.
        if (name == openName_) fail("pattern \"" + name + "\" cannot play itself");
        auto it = patterns_.find(name);
        if (it == patterns_.end()) fail("unknown pattern \"" + name + "\" (define it above)");
        const Sequence& p = it->second;
        for (int k = 0; k < int(times); ++k) {
            // A copy, since the pattern's own beats count from its start: played at beat 8, its
            // note at 1.5 lands on 9.5. A shift of 12 doubles the frequency, 220 to 440 Hz; a hit
            // keeps its pitch untouched.
            for (Song::Note n : p.notes) {
                n.beat += seq.beats;
                if (!n.hit) n.pitch *= std::exp2(shift / 12);
                seq.notes.push_back(n);
                // Tested inside the loop because patterns of patterns multiply: 256 repeats of 256
                // notes would already be 65536.
                if (seq.notes.size() > kMaxNotes)
                    fail("more than " + std::to_string(kMaxNotes) + " notes");
            }
            // lastLength is left alone, so a bare note after a pattern takes its length from the
            // token before the pattern.
            seq.beats += p.beats;
        }
    }

    // c4, c4:2, f#3:1/2@0.6, c4+e4+g4:4, r:1, x:0.5@0.3
    void note(Sequence& seq, const std::string& t) {
        std::string head = t;
        double velocity = 1, length = seq.lastLength;
        if (const size_t at = head.find('@'); at != std::string::npos) {
            if (!number(head.substr(at + 1), velocity) || velocity < 0 || velocity > 1)
                fail("\"" + t + "\": expected a velocity from 0 to 1 after \"@\"");
            head = head.substr(0, at);
        }
        if (const size_t colon = head.find(':'); colon != std::string::npos) {
            const std::string b = head.substr(colon + 1);
            const size_t slash = b.find('/');
            double num = 0, den = 1;
            const bool ok = slash == std::string::npos
                                ? number(b, num)
                                : number(b.substr(0, slash), num) &&
                                      number(b.substr(slash + 1), den) && den > 0;
            length = ok ? num / den : 0;
            if (!ok || length <= 0 || length > 64)
                fail("\"" + t +
                     "\": expected a length in beats above 0 up to 64 after \":\" (2, 0.5 or 1/3)");
            head = head.substr(0, colon);
        }
        // Rests count too: after "r:2", a bare "c4" lasts 2 beats.
        seq.lastLength = length;
        if (head != "r") {
            size_t from = 0;
            // The <= makes a trailing "+" yield an empty name, which noteHz refuses. Notes of a
            // chord share beat, length and velocity, and seq.beats moves on once for them all.
            while (from <= head.size()) {
                size_t plus = head.find('+', from);
                if (plus == std::string::npos) plus = head.size();
                const std::string one = head.substr(from, plus - from);
                Song::Note n;
                n.beat = seq.beats, n.beats = length, n.velocity = velocity;
                n.hit = one == "x";
                if (!n.hit && !noteHz(one, n.pitch))
                    fail("\"" + t + "\": \"" + one +
                         "\" is no note (c4, f#3, bb2, r for a rest, x for a hit)");
                seq.notes.push_back(n);
                from = plus + 1;
            }
        }
        seq.beats += length;
    }

    void finish() {
        line_ = lastLine_;
        if (tracks_.empty()) fail("a song needs at least one track");
        const double beats = tracks_.front().second.beats;
        for (const auto& [ins, seq] : tracks_) {
            if (std::fabs(seq.beats - beats) > kEpsilon) {
                line_ = seq.line;
                fail("this track lasts " + shown(seq.beats) + " beats, the first one " +
                     shown(beats) + " (every track loops together)");
            }
            // Patterns and tracks hold notes without an instrument; it is filled in here from the
            // track.
            for (Song::Note n : seq.notes) {
                n.instrument = ins;
                song_.notes.push_back(n);
            }
        }
        // Must come before the checks below: seconds and frames are computed from it, and
        // voiceFrames needs the notes added above.
        song_.beats = beats;
        line_ = tracks_.front().second.line;
        if (beats <= 0) fail("the song has no length");
        if (song_.seconds() > kMaxSeconds)
            fail("the song lasts " + shown(song_.seconds()) + " s, at most " + shown(kMaxSeconds));
        constexpr double kMaxVoices = 16;
        // Average number of layers sounding at once, found before rendering: four notes held for
        // the whole loop at gate 1, with one layer and no fade, give 4.
        const double voices = song_.voiceFrames() / double(song_.frames());
        if (voices > kMaxVoices)
            fail("on average " + shown(voices) + " voices sound at once, at most " +
                 shown(kMaxVoices));
    }

    static std::string shown(double v) {
        std::ostringstream o;
        o << v;
        return o.str();
    }

    std::string file_;
    int line_ = 0, lastLine_ = 0;
    Song song_;
    std::map<std::string, Sequence> patterns_;
    std::vector<std::pair<size_t, Sequence>> tracks_;
    Sequence* open_ = nullptr;
    // Empty while a track is open, as only a pattern could play itself.
    std::string openName_;
};

}  // namespace

Song readSong(std::string_view text, const std::string& file) {
    return Reader(file).read(text);
}

}  // namespace engine
