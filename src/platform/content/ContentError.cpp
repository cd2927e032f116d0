/*
 * Composes the error text once and keeps its parts, so that a catcher can rethrow the bare reason
 * with more context.
 */
#include "platform/content/ContentError.hpp"

namespace engine {

namespace {
std::string compose(const std::string& file, const std::string& path, const std::string& field,
                    const std::string& why) {
    std::string out;
    for (const std::string* part : {&file, &path, &field})
        if (!part->empty()) out += *part + ": ";
    return out + why;
}
}  // namespace

// The base class is initialised first, so compose() reads the strings before they are moved into
// the members.
ContentError::ContentError(std::string file, std::string objectPath, std::string field,
                           std::string why)
    : std::runtime_error(compose(file, objectPath, field, why)),
      file_(std::move(file)),
      objectPath_(std::move(objectPath)),
      field_(std::move(field)),
      why_(std::move(why)) {}

}  // namespace engine
