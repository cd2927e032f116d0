#pragma once

#include <string>

#include "platform/services/StoreBackend.hpp"

namespace engine {

// The settings in one file. Writes go to PATH.tmp-<pid>, are flushed to disk, renamed over
// the file and the folder is flushed, so a crash at any moment leaves the old or the new
// file whole. A symbolic link at PATH is followed: its target is read and replaced, the link
// stays. Only a regular file of at most kMaxBytes is read. PATH.lock keeps a second running
// program off the same file. Native builds only.
class FileStoreBackend : public StoreBackend {
  public:
    static constexpr long kMaxBytes = 4L * 1024 * 1024;

    explicit FileStoreBackend(std::string path) : path_(std::move(path)) {}
    ~FileStoreBackend() override;
    FileStoreBackend(const FileStoreBackend&) = delete;
    FileStoreBackend& operator=(const FileStoreBackend&) = delete;

    // Takes PATH.lock for this process and removes temporaries that killed writers left.
    bool claim(std::string& error) override;
    Read read(std::string& text, std::string& error) override;
    bool write(const std::string& text, std::string& error) override;
    // Renames the file to PATH.corrupt-<n>, n the first number not taken.
    bool setAside(std::string& where, std::string& error) override;
    std::string location() const override { return path_; }

  private:
    // The file a write replaces: PATH, or the regular file a link at PATH points at.
    bool resolve(std::string& target, std::string& error) const;
    void removeStaleTemporaries(const std::string& dir) const;

    std::string path_;
    int lockFd_ = -1;
};

}  // namespace engine
