#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Reading content files from disk, with faults as ContentError naming the file.
namespace jsonfile {

// Deeper JSON is refused: readers and error messages walk it recursively. A scene object with
// its children and components takes about three levels.
constexpr int kMaxDepth = 128;

// dir/file parsed; bad JSON reports its line and column, or the place in the document (a
// number out of range, a key given twice, nesting deeper than kMaxDepth).
nlohmann::json read(const std::string& dir, const std::string& file);
// Every .json file under dir/folder, sub-folders too, as paths relative to dir, sorted.
std::vector<std::string> list(const std::string& dir, const std::string& folder);

// Whether `rel` names a place inside the content folder: a relative path that no ".." takes
// out of it. (Links inside the folder are followed as they are.)
bool staysInside(const std::string& rel);
// The bytes of the regular file dir/rel inside the content folder, or false with the reason.
bool readBytes(const std::string& dir, const std::string& rel, std::string& out, std::string& why);

// A value as an error message shows it: its JSON text, cut short past about 40 characters
// (a message must not carry a whole file), bytes that are not UTF-8 replaced.
std::string excerpt(const nlohmann::json& j);

// A JSON integer that an int holds, a JSON number that a float holds (finite); else nothing.
std::optional<int> intOf(const nlohmann::json& j);
std::optional<float> floatOf(const nlohmann::json& j);
extern const char* const kIntRange;    // "from -2147483648 to 2147483647"
extern const char* const kFloatRange;  // "within +-3.4e38"

}  // namespace jsonfile
}  // namespace engine
