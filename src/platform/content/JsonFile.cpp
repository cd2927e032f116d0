#include "platform/content/JsonFile.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>

#include "platform/content/ContentError.hpp"

namespace engine::jsonfile {

namespace fs = std::filesystem;

const char* const kIntRange = "from -2147483648 to 2147483647";
const char* const kFloatRange = "within +-3.4e38";

namespace {

// A fault found while parsing, at the place the guard was at.
struct Refused {
    std::string why;
};

// Follows the parser through the document: refuses nesting beyond kMaxDepth and a key given
// twice in one object (the parser would keep the last silently), and knows the place it is
// at for the message.
class Guard {
  public:
    bool operator()(int, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
        using Event = nlohmann::json::parse_event_t;
        switch (event) {
            case Event::object_start:
            case Event::array_start:
                if (levels_.size() >= static_cast<size_t>(kMaxDepth))
                    throw Refused{"nested more than " + std::to_string(kMaxDepth) + " levels deep"};
                levels_.push_back({event == Event::object_start, {}, {}, 0});
                break;
            case Event::key: {
                Level& level = levels_.back();
                level.key = parsed.get<std::string>();
                if (!level.keys.insert(level.key).second)
                    throw Refused{"the key \"" + level.key + "\" is given twice"};
                break;
            }
            case Event::object_end:
            case Event::array_end:
                levels_.pop_back();
                valueDone();
                break;
            case Event::value:
                valueDone();
                break;
        }
        return true;
    }

    // "objects/2/children/0/name": where the parser is (the first steps of a deep one).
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
        std::set<std::string> keys;
        std::string key;
        size_t index;
    };
    void valueDone() {
        if (!levels_.empty() && !levels_.back().object) ++levels_.back().index;
    }
    std::vector<Level> levels_;
};

// nlohmann's message without its "[json.exception...]" prefix.
std::string plainMessage(const std::exception& e) {
    std::string why = e.what();
    if (why.rfind("[json.exception.", 0) == 0) {
        const auto end = why.find("] ");
        if (end != std::string::npos) why = why.substr(end + 2);
    }
    return why;
}

}  // namespace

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
    Guard guard;
    try {
        return nlohmann::json::parse(
            text, [&guard](int depth, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
                return guard(depth, event, parsed);
            });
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
            out.push_back(fs::relative(it->path(), root).generic_string());
    if (ec) throw ContentError("manifest.json", "", "templates", folder + ": " + ec.message());
    std::sort(out.begin(), out.end());
    return out;
}

std::optional<int> intOf(const nlohmann::json& j) {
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
    if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) return std::nullopt;
    return static_cast<float>(v);
}

}  // namespace engine::jsonfile
