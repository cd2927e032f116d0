#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// A fault in content. what() reads "FILE: OBJECT/PATH: FIELD: why", leaving out the parts
// that do not apply.
class ContentError : public std::runtime_error {
  public:
    ContentError(std::string file, std::string objectPath, std::string field, std::string why);
    const std::string& file() const { return file_; }
    const std::string& objectPath() const { return objectPath_; }
    const std::string& field() const { return field_; }
    const std::string& why() const { return why_; }

  private:
    std::string file_, objectPath_, field_, why_;
};

}  // namespace engine
