#pragma once

#include <string>

#include "platform/services/StoreBackend.hpp"

namespace engine {

// The settings in the browser's local storage under one key; setItem replaces the whole
// text at once.
class WebStoreBackend : public StoreBackend {
  public:
    explicit WebStoreBackend(std::string key) : key_(std::move(key)) {}

    Read read(std::string& text, std::string& error) override;
    bool write(const std::string& text, std::string& error) override;
    // Copies the text to KEY.corrupt-<n>, n the first number not taken, and removes it.
    bool setAside(std::string& where, std::string& error) override;
    std::string location() const override { return "local storage '" + key_ + "'"; }

  private:
    std::string key_;
};

}  // namespace engine
