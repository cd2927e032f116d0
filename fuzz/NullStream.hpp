#pragma once

#include <ostream>
#include <streambuf>

// Somewhere for the console's output to go that nobody reads.
class NullStream : public std::ostream {
  public:
    NullStream() : std::ostream(&buffer_) {}

  private:
    struct Discard : std::streambuf {
        int overflow(int c) override { return c; }
    } buffer_;
};
