#pragma once

#include <string>

#include "platform/services/StoreBackend.hpp"

namespace engine {

// The settings in one file. Writes go to PATH.tmp-<pid>, are flushed to disk, renamed over
// the file and the folder is flushed, so a crash at any moment leaves the old or the new
// file whole. Native builds only.
class FileStoreBackend : public StoreBackend {
  public:
    explicit FileStoreBackend(std::string path) : path_(std::move(path)) {}

    Read read(std::string& text, std::string& error) override;
    bool write(const std::string& text, std::string& error) override;
    // Renames the file to PATH.corrupt-<n>, n the first number not taken.
    bool setAside(std::string& where, std::string& error) override;
    std::string location() const override { return path_; }

  private:
    std::string path_;
};

}  // namespace engine
