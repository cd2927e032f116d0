#pragma once

#include <map>
#include <string>

// A content folder written for one test from file texts, removed afterwards.
class TempContent {
  public:
    explicit TempContent(const std::map<std::string, std::string>& files);
    ~TempContent();
    TempContent(const TempContent&) = delete;
    TempContent& operator=(const TempContent&) = delete;

    const std::string& dir() const { return dir_; }
    void write(const std::string& file, const std::string& text) const;

  private:
    std::string dir_;
};

// A fixture folder under tests/fixtures/content, from the repo root.
std::string contentFixture(const std::string& name);
