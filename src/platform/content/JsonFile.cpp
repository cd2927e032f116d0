/*
 * Reads content files into JSON documents, lists them, and turns their faults into messages that
 * say where the fault is. A path is first checked against the content folder, then the file is
 * loaded whole and parsed through a guard that sits on top of nlohmann's document builder and
 * keeps a stack of the open objects and arrays. That stack serves both the depth and repeated-key
 * checks and the place named in an error. The helpers at the end shorten values for messages and
 * convert numbers only after a range check.
 */
#include "platform/content/JsonFile.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "platform/content/ContentError.hpp"

namespace engine::jsonfile {

namespace fs = std::filesystem;

// A const at namespace scope is local to its file by default; the extern declarations in the
// header are what let other files link to these two.
const char* const kIntRange = "from -2147483648 to 2147483647";
const char* const kFloatRange = "within +-3.4e38";

namespace {

// A fault found while parsing, at the place the guard was at.
struct Refused {
    std::string why;
};

// Builds the document as nlohmann's own reader does, and on the way refuses nesting beyond
// kMaxDepth and a key given twice in one object (the reader would keep the last silently),
// knowing the place it is at for the message.
class GuardedReader : public nlohmann::detail::json_sax_dom_parser<nlohmann::json> {
    using Base = nlohmann::detail::json_sax_dom_parser<nlohmann::json>;

  public:
    explicit GuardedReader(nlohmann::json& out) : Base(out) {}

    bool null() { return value(Base::null()); }
    bool boolean(bool v) { return value(Base::boolean(v)); }
    bool number_integer(number_integer_t v) { return value(Base::number_integer(v)); }
    bool number_unsigned(number_unsigned_t v) { return value(Base::number_unsigned(v)); }
    bool number_float(number_float_t v, const string_t& s) {
        return value(Base::number_float(v, s));
    }
    bool string(string_t& v) { return value(Base::string(v)); }
    bool binary(binary_t& v) { return value(Base::binary(v)); }
    // The level is opened before the builder is told, so an object past the depth limit is refused
    // before a node is made for it.
    bool start_object(std::size_t n) {
        open(true);
        return Base::start_object(n);
    }
    bool start_array(std::size_t n) {
        open(false);
        return Base::start_array(n);
    }
    bool end_object() {
        // The closed object leaves the stack first, so value() then counts it as one element of
        // the array around it, if there is one.
        levels_.pop_back();
        return value(Base::end_object());
    }
    bool end_array() {
        levels_.pop_back();
        return value(Base::end_array());
    }
    bool key(string_t& k) {
        Level& level = levels_.back();
        // The keys stay sorted, so one binary search gives both the test for a repeat and the
        // place to insert.
        const auto at = std::lower_bound(level.keys.begin(), level.keys.end(), k);
        if (at != level.keys.end() && *at == k)
            throw Refused{"the key \"" + k + "\" is given twice"};
        level.keys.insert(at, k);
        level.key = k;
        return Base::key(k);
    }

    // "objects/2/children/0/name": where the reader is (the first steps of a deep one).
    std::string place() const {
        constexpr size_t kShown = 12;
        std::string out;
        for (size_t i = 0; i < levels_.size() && i < kShown; ++i) {
            if (!out.empty()) out += '/';
            out += levels_[i].object ? levels_[i].key : std::to_string(levels_[i].index);
        }
        if (levels_.size() > kShown) out += "/...";
        return out;
    }

  private:
    struct Level {
        bool object;
        std::vector<std::string> keys;  // sorted
        std::string key;
        size_t index = 0;
    };
    void open(bool object) {
        // The check runs before the push: with 128 levels open, the opening of a 129th throws.
        if (levels_.size() >= static_cast<size_t>(kMaxDepth))
            throw Refused{"nested more than " + std::to_string(kMaxDepth) + " levels deep"};
        levels_.push_back({object, {}, {}, 0});
    }
    // A value done: the next one in an array has the next index.
    bool value(bool ok) {
        // Counting happens after a value is accepted, so the index names the element being read.
        // In [1, 1e400] the 1 moves it to 1, and the overflow is then reported at place "1".
        // Inside an object the key names the place, so nothing is counted.
        if (!levels_.empty() && !levels_.back().object) ++levels_.back().index;
        return ok;
    }
    std::vector<Level> levels_;
};

// nlohmann's message without its "[json.exception...]" prefix.
std::string plainMessage(const std::exception& e) {
    std::string why = e.what();
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    if (why.rfind("[json.exception.", 0) == 0) {
        const auto end = why.find("] ");
        if (end != std::string::npos) why = why.substr(end + 2);
    }
    return why;
}

}  // namespace

// The check works on the text of the path and never touches the disk. "a/../b.json" normalises to
// "b.json" and passes, while "a/../../b.json" becomes "../b.json" and is refused. Only a whole
// first step of ".." counts, so a name such as "..b" is accepted.
bool staysInside(const std::string& rel) {
    const fs::path p(rel);
    if (rel.empty() || p.is_absolute() || p.has_root_name() || p.has_root_directory()) return false;
    const fs::path normal = p.lexically_normal();
    return normal.empty() || *normal.begin() != "..";
}

bool readBytes(const std::string& dir, const std::string& rel, std::string& out, std::string& why) {
    if (!staysInside(rel)) {
        why = "\"" + rel + "\" is outside the content folder (give a path inside it)";
        return false;
    }
    const fs::path path = fs::path(dir) / rel;
    std::error_code ec;
    // With an error code, a missing file comes back as a status to test and not as an exception.
    const auto status = fs::status(path, ec);
    if (!fs::exists(status)) {
        why = "no such file in the content folder " + dir;
        return false;
    }
    if (!fs::is_regular_file(status)) {
        why = "not a regular file (a folder?)";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    if (in) text << in.rdbuf();
    // Copying an empty file sets the fail bit on text, not on in, so an empty file counts as read
    // and gives no bytes.
    if (!in || in.bad()) {
        why = "cannot read the file";
        return false;
    }
    out = std::move(text).str();
    return true;
}

nlohmann::json read(const std::string& dir, const std::string& file) {
    std::string text, why;
    if (!readBytes(dir, file, text, why)) throw ContentError(file, "", "", why);
    nlohmann::json doc;
    // Declared outside the try block so that the handlers can still ask it for the place where
    // parsing stopped.
    GuardedReader guard(doc);
    try {
        // sax_parse is a template over the handler's type, so the guard's methods are called
        // although they hide the base's and do not override them. The base throws on a syntax
        // error, so the returned bool is not needed.
        nlohmann::json::sax_parse(text, &guard);
        return doc;
    } catch (const Refused& r) {
        throw ContentError(file, "", guard.place(), r.why);
    } catch (const nlohmann::json::parse_error& e) {
        // "[json.exception.parse_error.101] parse error at line 3, column 5: ..."
        why = e.what();
        auto at = why.find("parse error");
        if (at != std::string::npos) why = why.substr(at + std::string("parse error").size());
        throw ContentError(file, "", "", "bad JSON" + why);
    } catch (const nlohmann::json::exception& e) {
        // A number beyond a double ("number overflow parsing '1e400'").
        throw ContentError(file, "", guard.place(), plainMessage(e));
    }
}

std::vector<std::string> list(const std::string& dir, const std::string& folder) {
    if (!staysInside(folder))
        throw ContentError("manifest.json", "", "templates",
                           "\"" + folder + "\" is outside the content folder");
    const fs::path root(dir);
    std::error_code ec;
    if (!fs::is_directory(root / folder, ec))
        throw ContentError("manifest.json", "", "templates", "no folder \"" + folder + "\"");
    std::vector<std::string> out;
    for (auto it = fs::recursive_directory_iterator(root / folder, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file() && it->path().extension() == ".json")
            // As named under the folder: fs::relative would follow a link out of it.
            out.push_back(it->path().lexically_relative(root).generic_string());
    // An error also ends the loop, so this tells a broken walk from a finished one and keeps a
    // partial list from being returned.
    if (ec) throw ContentError("manifest.json", "", "templates", folder + ": " + ec.message());
    // Directory order is unspecified; sorting makes the result the same on each run and machine.
    std::sort(out.begin(), out.end());
    return out;
}

std::string excerpt(const nlohmann::json& j) {
    constexpr size_t kShown = 40;
    // Without the replace handler, dump throws on bytes that are not UTF-8, and the message being
    // built would be lost.
    std::string s = j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return s.size() > kShown ? s.substr(0, kShown - 3) + "..." : s;
}

std::optional<int> intOf(const nlohmann::json& j) {
    // Unsigned values are handled first because is_number_integer() is true for them too, and
    // reading a huge one as int64_t would wrap: 18446744073709551615 would become -1 and pass the
    // range check.
    if (j.is_number_unsigned()) {
        const auto v = j.get<uint64_t>();
        if (v > uint64_t(std::numeric_limits<int>::max())) return std::nullopt;
        return static_cast<int>(v);
    }
    if (!j.is_number_integer()) return std::nullopt;
    const auto v = j.get<int64_t>();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(v);
}

std::optional<float> floatOf(const nlohmann::json& j) {
    if (!j.is_number()) return std::nullopt;
    const auto v = j.get<double>();
    // Converting a double beyond float's range is undefined, so the range is checked before the
    // cast: 1e39 gives nothing.
    if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) return std::nullopt;
    return static_cast<float>(v);
}

}  // namespace engine::jsonfile
