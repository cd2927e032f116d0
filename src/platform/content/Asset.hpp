#pragma once

#include <string>

#include "platform/scene/Ref.hpp"

namespace engine {

// Something content refers to by name: a sprite, a clip, a template, an animator graph.
// Owned by the content library and alive for the whole run.
class Asset : public Object {
  public:
    explicit Asset(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }

  private:
    std::string name_;
};

}  // namespace engine
