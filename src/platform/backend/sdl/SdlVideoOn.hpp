#pragma once

#include <optional>
#include <string>

namespace engine {

// SDL's video on one driver (null: SDL's own choice) for the length of a scope, as for one
// screenshot; the driver hint the caller had is put back.
class SdlVideoOn {
  public:
    explicit SdlVideoOn(const char* driver);
    ~SdlVideoOn();
    SdlVideoOn(const SdlVideoOn&) = delete;
    SdlVideoOn& operator=(const SdlVideoOn&) = delete;

    bool ok() const { return ok_; }
    const std::string& error() const { return error_; }

  private:
    std::optional<std::string> previous_;
    bool ok_ = false;
    std::string error_;
};

}  // namespace engine
