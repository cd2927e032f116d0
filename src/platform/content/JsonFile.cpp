#include "platform/content/JsonFile.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/content/ContentError.hpp"

namespace engine::jsonfile {

namespace fs = std::filesystem;

nlohmann::json read(const std::string& dir, const std::string& file) {
    std::ifstream in(fs::path(dir) / file, std::ios::binary);
    if (!in) throw ContentError(file, "", "", "cannot read the file");
    std::stringstream text;
    text << in.rdbuf();
    try {
        return nlohmann::json::parse(text.str());
    } catch (const nlohmann::json::parse_error& e) {
        // "[json.exception.parse_error.101] parse error at line 3, column 5: ..."
        std::string why = e.what();
        auto at = why.find("parse error");
        if (at != std::string::npos) why = why.substr(at + std::string("parse error").size());
        throw ContentError(file, "", "", "bad JSON" + why);
    }
}

std::vector<std::string> list(const std::string& dir, const std::string& folder) {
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

}  // namespace engine::jsonfile
