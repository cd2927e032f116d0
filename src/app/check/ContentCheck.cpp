/*
 * Loads a content folder over and over from a temporary mirror, leaving out the file each failure
 * names, until a load succeeds or the named file cannot be left out. Every ContentError becomes a
 * Problem, and Mirror::drop changes the mirror before the next round. The mission table is
 * compared afterwards, against the real folder and the manifest as first read, so a scene the
 * mirror has dropped is still compared. Problems gather in one list in the order found and are
 * printed at the end; a manifest that cannot be read or parsed ends the check before any of this.
 */
#include "app/check/ContentCheck.hpp"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <ostream>
#include <random>
#include <set>
#include <sstream>
#include <vector>

#include "platform/content/ContentError.hpp"
#include "platform/content/ContentLibrary.hpp"

namespace fs = std::filesystem;
using nlohmann::json;

namespace check {

namespace {

constexpr int kMostRounds = 1000;  // a guard: every round sets one file aside

struct Problem {
    std::string file, path, field, why;
};

void print(std::ostream& out, const Problem& p) {
    out << p.file;
    if (!p.path.empty()) out << ": " << p.path;
    if (!p.field.empty()) out << ": " << p.field;
    out << ": " << p.why << '\n';
}

// A copy of the content folder made of links, whose manifest and template files can be
// left out one by one without touching the real folder.
class Mirror {
  public:
    // The manifest is taken by value because drop() edits it; the caller's copy keeps its full
    // lists.
    Mirror(const fs::path& source, json manifest)
        : source_(source), manifest_(std::move(manifest)) {
        // The random suffix keeps two checks running at once out of each other's folder.
        dir_ = fs::temp_directory_path() /
               ("hillhold-check-" + std::to_string(std::random_device{}()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        for (const auto& entry : fs::directory_iterator(source_)) {
            const fs::path name = entry.path().filename();
            // The manifest is written fresh below, and a linked template folder would let drop()
            // delete the real files.
            if (name == "manifest.json" || isTemplateFolder(name.string())) continue;
            // The target must be absolute: a relative link is resolved from the folder holding the
            // link, not from the working directory.
            fs::create_directory_symlink(fs::absolute(entry.path()), dir_ / name);
        }
        // Template folders are copied file by file (they are small), so a faulty template can
        // be dropped and is still named by its own path.
        for (const std::string& folder : templateFolders()) {
            const fs::path from = source_ / folder;
            if (!fs::is_directory(from)) continue;
            for (const auto& entry : fs::recursive_directory_iterator(from)) {
                if (!entry.is_regular_file()) continue;
                // Keeps subfolders: "units/a.json" inside a listed folder "templates" lands at
                // "templates/units/a.json" in the mirror. copy_file makes no folders, hence the
                // call before it.
                const fs::path to = dir_ / folder / fs::relative(entry.path(), from);
                fs::create_directories(to.parent_path());
                fs::copy_file(entry.path(), to);
            }
        }
        writeManifest();
    }
    ~Mirror() {
        std::error_code ignored;
        // remove_all deletes the links themselves and does not follow them, so the real content
        // stays. The error_code form keeps a failed cleanup from throwing out of the destructor.
        fs::remove_all(dir_, ignored);
    }

    std::string dir() const { return dir_.string(); }

    // Leaves a faulty file out; false when it is nothing that can be left out.
    bool drop(const std::string& file) {
        // The name must match the manifest's spelling exactly. One entry per list is erased in a
        // call, and the loop breaks at once because erase invalidates the iterator.
        bool dropped = false;
        for (const char* key : {"sprites", "animators", "clips"}) {
            if (!manifest_.contains(key)) continue;
            json& list = manifest_[key];
            for (auto it = list.begin(); it != list.end(); ++it)
                if (it->is_string() && it->get<std::string>() == file) {
                    list.erase(it);
                    dropped = true;
                    break;
                }
        }
        if (manifest_.contains("scenes")) {
            json& scenes = manifest_["scenes"];
            for (auto it = scenes.begin(); it != scenes.end(); ++it)
                if (it->is_object() && it->value("file", "") == file) {
                    scenes.erase(it);
                    dropped = true;
                    break;
                }
        }
        const fs::path link = dir_ / file;
        // Only template files are copies. Any other path may lead through a linked folder, where a
        // remove would delete the real file.
        if (!dropped && fs::is_regular_file(link) && isTemplateFile(file)) {
            fs::remove(link);
            dropped = true;
        }
        // The next load reads the manifest from disk, so the edit counts only once it is written.
        if (dropped) writeManifest();
        return dropped;
    }

  private:
    // "templates" may be one string or an array of strings; anything else in it is passed over.
    std::vector<std::string> templateFolders() const {
        std::vector<std::string> out;
        if (!manifest_.contains("templates")) return out;
        const json& t = manifest_["templates"];
        if (t.is_string()) out.push_back(t.get<std::string>());
        if (t.is_array())
            for (const json& f : t)
                if (f.is_string()) out.push_back(f.get<std::string>());
        return out;
    }
    // Compares first path parts only, since the constructor walks just the top level: a listed
    // "templates/units" makes "templates" match.
    bool isTemplateFolder(const std::string& top) const {
        for (const std::string& f : templateFolders())
            if (fs::path(f).begin()->string() == top) return true;
        return false;
    }
    bool isTemplateFile(const std::string& file) const {
        // The added slash keeps "templates2/a.json" from matching a folder named "templates".
        for (const std::string& f : templateFolders())
            if (file.rfind(f + "/", 0) == 0) return true;
        return false;
    }
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // the next load opens it.
    void writeManifest() const { std::ofstream(dir_ / "manifest.json") << manifest_.dump(2); }

    fs::path source_, dir_;
    json manifest_;
};

// Starts with one empty cell and adds one per comma, so "a,,b" gives three cells and "a," two.
// Quotes have no special meaning, and '\r' is dropped so Windows line endings do not stick to the
// last cell.
std::vector<std::string> splitCsv(const std::string& line) {
    std::vector<std::string> out(1);
    for (char c : line) {
        if (c == ',')
            out.emplace_back();
        else if (c != '\r')
            out.back() += c;
    }
    return out;
}

// Turns a scene value into the text a table cell would hold: a missing value is "none", and [1, 2]
// becomes "1 2".
std::string shown(const json& v) {
    if (v.is_null()) return "none";
    if (v.is_string()) return v.get<std::string>();
    if (v.is_array()) {
        std::string s;
        for (const json& e : v) s += (s.empty() ? "" : " ") + shown(e);
        return s;
    }
    if (v.is_boolean()) return v.get<bool>() ? "true" : "false";
    // Stream formatting drops the trailing zero that dump() would keep, so 16.0 shows as "16".
    if (v.is_number_float()) {
        std::ostringstream o;
        o << v.get<double>();
        return o.str();
    }
    return v.dump();
}

// "16.0" and "16" are the same period.
bool sameNumber(const std::string& a, const std::string& b) {
    char* endA = nullptr;
    char* endB = nullptr;
    const double x = std::strtod(a.c_str(), &endA);
    const double y = std::strtod(b.c_str(), &endB);
    // Both texts must be numbers to their last character. The empty tests matter because strtod
    // reads "" as 0 with nothing left over, which would make an empty cell equal to "0".
    return !a.empty() && !b.empty() && *endA == 0 && *endB == 0 && std::abs(x - y) < 1e-6;
}

// A list inside a JSON object, or an empty one (a reference into the object, not a copy).
const json& listIn(const json& object, const char* key) {
    // Static, so the returned reference stays valid after the call.
    static const json kEmpty = json::array();
    if (!object.is_object() || !object.contains(key) || !object.at(key).is_array()) return kEmpty;
    return object.at(key);
}

// The mission's controller in a scene file, with the name of its object; null when none.
const json* controllerOf(const json& scene, std::string& objectName) {
    // The first match in file order wins. The pointer leads into `scene` and lives only as long as
    // it does; objectName is left untouched when nothing is found.
    for (const json& object : listIn(scene, "objects"))
        for (const json& c : listIn(object, "components"))
            if (c.is_object() && c.value("type", "") == "GameplayController") {
                objectName = object.value("name", "");
                return &c;
            }
    return nullptr;
}

// Each row of the mission table (campaign/missions.csv, when the content has one) against
// its scene: the scene must exist and carry the row's numbers.
void checkMissionTable(const fs::path& dir, const json& manifest, std::vector<Problem>& problems) {
    const std::string tableFile = "campaign/missions.csv";
    std::ifstream in(dir / tableFile);
    // The table is optional, so its absence is not a problem.
    if (!in) return;
    std::map<int, std::string> sceneFiles;
    for (const json& s : listIn(manifest, "scenes"))
        if (s.is_object()) sceneFiles[s.value("build", -1)] = s.value("file", "");

    std::string line;
    std::getline(in, line);
    // Cells are looked up by column name, so the table's columns may stand in any order.
    const std::vector<std::string> header = splitCsv(line);
    // Table column -> controller field.
    const std::map<std::string, std::string> fieldOf{{"mission", "CurrentLevel"},
                                                     {"enemies", "enemies"},
                                                     {"pool", "NumberOfEnemies"},
                                                     {"growth", "enemiesToAddEachWave"},
                                                     {"wave1", "AddEnemiesWave1"},
                                                     {"wave2", "AddEnemiesWave2"},
                                                     {"wave3", "AddEnemiesWave3"},
                                                     {"period", "waitingTimeBetweenWaves"},
                                                     {"boss", "Boss"},
                                                     {"payout", "WinBouns"}};
    for (int lineNo = 2; std::getline(in, line); ++lineNo) {
        if (line.empty()) continue;
        const std::vector<std::string> cells = splitCsv(line);
        if (cells.size() != header.size()) {
            problems.push_back({tableFile, "line " + std::to_string(lineNo), "",
                                "expected " + std::to_string(header.size()) + " columns"});
            continue;
        }
        std::map<std::string, std::string> row;
        for (size_t i = 0; i < header.size(); ++i) row[header[i]] = cells[i];
        const int mission = std::atoi(row["mission"].c_str());
        // Build numbers run one ahead of missions: mission 3 is looked up as build 4.
        const auto file = sceneFiles.find(mission + 1);
        if (file == sceneFiles.end()) {
            problems.push_back({"manifest.json", "scenes", "",
                                "no scene for build " + std::to_string(mission + 1) + " (mission " +
                                    std::to_string(mission) + ")"});
            continue;
        }
        json scene;
        try {
            std::ifstream sceneIn(dir / file->second);
            scene = json::parse(sceneIn);
        } catch (const std::exception&) {
            continue;  // the loader reports what is wrong with the file itself
        }
        std::string object;
        const json* c = controllerOf(scene, object);
        if (!c) {
            problems.push_back(
                {file->second, "", "", "a mission scene without a GameplayController"});
            continue;
        }
        for (const auto& [column, field] : fieldOf) {
            // A column the header lacks reads as an empty cell here.
            const std::string want = row[column];
            const std::string have = shown(c->value(field, json()));
            // An empty cell agrees only with a field that is absent or null; against a scene value
            // of 0 it is reported as "none" versus "0".
            if (want == have || (want.empty() && have == "none") || sameNumber(want, have))
                continue;
            problems.push_back({file->second, object, "GameplayController." + field,
                                "the mission table (" + tableFile + " line " +
                                    std::to_string(lineNo) + ") says " +
                                    (want.empty() ? "none" : want) + ", the scene " + have});
        }
        // The flag defaults to false, so a filled boss cell with no BossRound in the scene gives
        // false != true and is reported.
        if (c->value("BossRound", false) != !row["boss"].empty())
            problems.push_back({file->second, object, "GameplayController.BossRound",
                                "must be true exactly when the mission has a boss"});
    }
}

}  // namespace

int runContentCheck(const std::string& dir, std::ostream& out) {
    std::vector<Problem> problems;
    json manifest;
    try {
        std::ifstream in(fs::path(dir) / "manifest.json");
        // Thrown to the catch just below, so a missing manifest and a malformed one are reported
        // the same way.
        if (!in) throw std::runtime_error("cannot be read");
        manifest = json::parse(in);
    } catch (const std::exception& e) {
        print(out, {"manifest.json", "", "", e.what()});
        out << "check: " << dir << ": 1 problem\n";
        return 1;
    }

    // Must outlive every load below, as its destructor deletes the folder they read.
    Mirror mirror(dir, manifest);
    engine::ContentLibrary content;
    for (int round = 0; round < kMostRounds; ++round) {
        try {
            content.load(mirror.dir(), engine::ContentLibrary::Checking::kEverything);
            break;
        } catch (const engine::ContentError& e) {
            problems.push_back({e.file(), e.objectPath(), e.field(), e.why()});
            // With nothing dropped, the next round would meet the same fault again. The problem is
            // already recorded, so stopping loses nothing found so far.
            if (!mirror.drop(e.file())) break;  // the manifest itself, or a file nothing lists
        }
    }
    checkMissionTable(dir, manifest, problems);

    for (const Problem& p : problems) print(out, p);
    // An empty list means the first load succeeded with nothing set aside, so the counts cover the
    // whole content.
    if (problems.empty()) {
        out << "check: " << dir << ": ok, " << content.sceneBuilds().size() << " scenes, "
            << content.templateNames().size() << " templates\n";
        return 0;
    }
    out << "check: " << dir << ": " << problems.size()
        << (problems.size() == 1 ? " problem\n" : " problems\n");
    return 1;
}

}  // namespace check
