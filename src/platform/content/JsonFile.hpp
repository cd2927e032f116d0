#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine {

// Reading content files from disk, with faults as ContentError naming the file.
namespace jsonfile {

// dir/file parsed; bad JSON reports its line and column.
nlohmann::json read(const std::string& dir, const std::string& file);
// Every .json file under dir/folder, sub-folders too, as paths relative to dir, sorted.
std::vector<std::string> list(const std::string& dir, const std::string& folder);

}  // namespace jsonfile
}  // namespace engine
